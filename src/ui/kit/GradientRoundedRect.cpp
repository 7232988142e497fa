/*
 * Draws a rounded box filled with a diagonal two-colour gradient. Each setter stores a changed
 * value, asks the scene for a repaint and then signals; paint reads the stored values when the
 * repaint comes.
 */
#include "GradientRoundedRect.h"

#include "DesignTokens.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace vorela {

// Both colours start equal, so the box is one flat colour until either is set. m_to can copy
// m_from because m_from is declared first.
GradientRoundedRect::GradientRoundedRect(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_from(DesignTokens::accentPurple())
    , m_to(m_from)
{
    setAntialiasing(true);
}

void GradientRoundedRect::setFromColor(const QColor& color)
{
    if (color == m_from)
        return;
    m_from = color;
    update();
    emit fromColorChanged();
}

void GradientRoundedRect::setToColor(const QColor& color)
{
    if (color == m_to)
        return;
    m_to = color;
    update();
    emit toColorChanged();
}

void GradientRoundedRect::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void GradientRoundedRect::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    // A 100 by 16 box with radius 12 gets corners of 8.
    const double corner = std::clamp(m_radius, 0.0, std::min(box.width(), box.height()) / 2);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(box, corner, corner);
}

} // namespace vorela
