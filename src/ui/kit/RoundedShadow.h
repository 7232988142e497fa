#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The drop shadow of a rounded rectangle (or, at half its side, a circle) the size of the item,
// drawn around and under it: one image per corner, blur, colour and pixel ratio, shared by every
// shadow alike in the window and stretched as a nine-patch to the item's size. Nothing is drawn
// into a layer, and a shadow that moves or is resized draws no new image. A shape too small to
// have an alike middle is drawn at its own size (in whole device pixels). The software renderer
// draws no shadow.
class RoundedShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The blur, as the kit's shadows read a radius (it reaches twice as far).
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit RoundedShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    // How many shadow shapes were blurred in this process so far (shadows alike but for their
    // colour share one blur), for tests.
    Q_INVOKABLE static int imagesDrawn();

    // A blur that springs between two looks is drawn in these steps (logical pixels of radius):
    // a handful of images per animation, not one per frame.
    static constexpr double radiusStep = 0.25;

signals:
    void colorChanged();
    void radiusChanged();
    void cornerRadiusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QColor m_color = Qt::transparent;
    double m_radius = 0;
    double m_cornerRadius = 0;
};

} // namespace vorela
