#include "TimerRing.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorela {

TimerRing::TimerRing(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_look.color = QColor::fromRgbF(0.5f, 0.3f, 0.9f);
    m_look.trackColor = QColor::fromRgbF(1, 1, 1, 0.1f);
}

void TimerRing::setProgress(double progress)
{
    if (std::isnan(progress))
        progress = 0;
    if (progress == m_look.progress)
        return;
    m_look.progress = progress;
    emit progressChanged();
    changed();
}

void TimerRing::setColor(const QColor& color)
{
    if (color == m_look.color)
        return;
    m_look.color = color;
    emit colorChanged();
    changed();
}

void TimerRing::setTrackColor(const QColor& color)
{
    if (color == m_look.trackColor)
        return;
    m_look.trackColor = color;
    emit trackColorChanged();
    changed();
}

void TimerRing::setLineWidth(double width)
{
    if (!std::isfinite(width) || width < 0)
        width = 0;
    if (width == m_look.lineWidth)
        return;
    m_look.lineWidth = width;
    emit lineWidthChanged();
    changed();
}

double TimerRing::diameter() const
{
    const double side = std::min(width(), height());
    return side > 0 ? side : 0;
}

double TimerRing::arcLength() const
{
    return std::numbers::pi * diameter();
}

ring::RingLook TimerRing::look() const
{
    ring::RingLook look = m_look;
    look.diameter = diameter();
    return look;
}

void TimerRing::changed()
{
    if (diameter() != m_lastDiameter) {
        m_lastDiameter = diameter();
        emit diameterChanged();
    }
    if (arcLength() != m_lastArcLength) {
        m_lastArcLength = arcLength();
        emit arcLengthChanged();
    }
    m_dirty = true;
    update();
}

void TimerRing::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        changed();
    else if (newGeometry.topLeft() != oldGeometry.topLeft())
        update(); // same image, placed anew
}

void TimerRing::itemChange(ItemChange change, const ItemChangeData& value)
{
    // A new screen may have another pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        m_dirty = true;
        update();
    }
    QQuickItem::itemChange(change, value);
}

QSGNode* TimerRing::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const ring::RingLook current = look();
    if (current.diameter <= current.lineWidth || !window()) {
        delete node;
        m_dirty = true;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty) {
        const QImage image = m_renderer.render(current, window()->effectiveDevicePixelRatio());
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        node->setTexture(window()->createTextureFromImage(image));
        node->setSourceRect(QRectF(QPointF(0, 0), image.size()));
        m_dirty = false;
        ++m_renderCount;
    }
    // The image is the ring's square plus half a line and the shadow's margin, centred on the item.
    const QSizeF imageSize = node->texture()->textureSize() / window()->effectiveDevicePixelRatio();
    node->setRect(QRectF(QPointF((width() - imageSize.width()) / 2, (height() - imageSize.height()) / 2), imageSize));
    return node;
}

} // namespace vorela
