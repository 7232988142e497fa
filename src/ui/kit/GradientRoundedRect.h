#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// A rounded rectangle with a linear gradient from its top-leading to its bottom-trailing
// corner, painted once per change with smooth edges (no multisampled layer needed).
class GradientRoundedRect : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fromColor READ fromColor WRITE setFromColor NOTIFY fromColorChanged)
    Q_PROPERTY(QColor toColor READ toColor WRITE setToColor NOTIFY toColorChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit GradientRoundedRect(QQuickItem* parent = nullptr);

    QColor fromColor() const { return m_from; }
    void setFromColor(const QColor& color);
    QColor toColor() const { return m_to; }
    void setToColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

signals:
    void fromColorChanged();
    void toColorChanged();
    void radiusChanged();

private:
    QColor m_from;
    QColor m_to;
    double m_radius = 12;
};

} // namespace vorela
