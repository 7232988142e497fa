#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QQuickItem>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// One line of plain text whose glyphs are drawn once each, with their soft shadow, into images
// that every later text reuses: a text that changes every second (the timer's time) costs a
// lookup and a few image nodes per change, not a new rasterisation and blur. Each glyph sits on
// a whole device pixel (up to half a pixel from where a Text would put it), so that its image
// is shown as drawn. Laid out as a Text with the same font would be, letter spacing included;
// the item's implicit size is the line's.
class GlyphText : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // A transparent colour draws no shadow.
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowChanged)
    // The blur, as the kit's shadows read a radius.
    Q_PROPERTY(double shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY shadowChanged)
    Q_PROPERTY(QPointF shadowOffset READ shadowOffset WRITE setShadowOffset NOTIFY shadowChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentSizeChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentSizeChanged)

public:
    explicit GlyphText(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF& offset);
    double contentWidth() const { return m_contentSize.width(); }
    double contentHeight() const { return m_contentSize.height(); }

    // How many glyph images (a glyph and its shadow count as one) were drawn so far (for tests).
    Q_INVOKABLE int glyphsDrawn() const { return m_glyphsDrawn; }

    struct Placed {
        quint64 glyph; // the font's place in m_fonts, then the glyph's index in it
        QPointF at;    // the pen's position, in logical pixels
    };
    struct Glyph {
        QImage image, shadow; // let go of once their textures are made, kept for OpenGL's sheet
        QSize size, shadowSize;       // of the images, in pixels
        QPointF offset, shadowOffset; // of each image's top-left from the pen position
    };

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void shadowChanged();
    void contentSizeChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void relayout();
    void restyle();
    const Glyph& glyphFor(quint64 key);
    QSGNode* updateSheetNode(QSGNode* oldNode);

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::white;
    QColor m_shadowColor = Qt::transparent;
    double m_shadowRadius = 0;
    QPointF m_shadowOffset;
    QSizeF m_contentSize;

    // Laid out on the GUI thread at polish; read by the render thread while the GUI thread waits.
    QVector<Placed> m_placed;
    QList<QRawFont> m_fonts;
    QHash<quint64, Glyph> m_glyphs;
    double m_devicePixelRatio = 0;
    quint64 m_generation = 1; // of m_glyphs' images: a new one drops the textures made from them
    int m_glyphsDrawn = 0;
};

} // namespace vorela
