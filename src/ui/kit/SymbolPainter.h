#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// Draws the symbols the font has no glyph for as they are: an outline of a filled glyph, a
// glyph with a badge, a bubble with a mark in it (see kit::SymbolDrawing). Painted once per
// change of name, size or colour, not per frame. The item's square is the glyph's em square at
// `pixelSize`, as the symbol's text would be.
class SymbolPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit SymbolPainter(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The shape drawn for `name` in an em square of `pixelSize` whose top-left corner is (0, 0):
    // what paint() fills (with the outline's stroke already taken inwards). Empty without the font.
    static QPainterPath shape(const QString& name, int pixelSize);

signals:
    void nameChanged();
    void pixelSizeChanged();
    void colorChanged();

private:
    QString m_name;
    int m_pixelSize = 16;
    QColor m_color = Qt::white;
};

} // namespace vorela
