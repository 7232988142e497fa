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

namespace {

// The ring's image in tiles, each an image node of its own, so that a tick, which changes the
// image around the arc's end only, gives new textures to the tiles there and leaves the rest:
// less to upload, and, under the software renderer, less of the window to draw again. Tiles
// with nothing in them (the ring's middle, its corners) have no node.
class RingNode : public QSGNode
{
public:
    // Pixels of the image. The software renderer draws again what changed, so its tiles are
    // small; another renderer draws every tile at every frame, so its are fewer.
    static int tileSide(QQuickWindow* window)
    {
        return window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? 64 : 128;
    }

    struct Tile {
        QRect pixels;
        QSGImageNode* node = nullptr;
    };

    QSize imageSize;
    std::vector<Tile> tiles;
};

bool isBlank(const QImage& image, const QRect& part)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

} // namespace

QSGNode* TimerRing::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<RingNode*>(oldNode);
    const ring::RingLook current = look();
    if (current.diameter <= current.lineWidth || !window()) {
        delete node;
        m_dirty = true;
        return nullptr;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    if (!node)
        m_dirty = true;
    if (m_dirty) {
        const QImage image = m_renderer.render(current, dpr);
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        QRect changed = m_renderer.lastChanged();
        if (!node || node->imageSize != image.size()) {
            // A new grid: every tile is drawn.
            delete node;
            node = new RingNode;
            node->imageSize = image.size();
            const int side = RingNode::tileSide(window());
            for (int y = 0; y < image.height(); y += side)
                for (int x = 0; x < image.width(); x += side)
                    node->tiles.push_back({QRect(x, y, side, side).intersected(image.rect())});
            changed = image.rect();
        }
        bool regrouped = false;
        std::vector<QSGImageNode*> made(node->tiles.size(), nullptr);
        for (size_t i = 0; i < node->tiles.size(); ++i) {
            RingNode::Tile& tile = node->tiles[i];
            if (!tile.pixels.intersects(changed))
                continue;
            if (isBlank(image, tile.pixels)) {
                regrouped |= tile.node != nullptr;
                made[i] = reinterpret_cast<QSGImageNode*>(-1); // drop it
                continue;
            }
            // Not in the atlas: a window with no other small images would make it for these.
            QSGTexture* texture = window()->createTextureFromImage(image.copy(tile.pixels));
            if (tile.node) {
                tile.node->setTexture(texture); // owned: the tile's last one goes
                tile.node->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
            } else {
                QSGImageNode* image = window()->createImageNode();
                image->setOwnsTexture(true);
                // One texel to a pixel: tiles sampled between texels would show their seams.
                image->setFiltering(QSGTexture::Nearest);
                image->setTexture(texture);
                image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
                made[i] = image;
                regrouped = true;
            }
        }
        if (regrouped) {
            // Tiles that come or go make a new subtree (the software renderer places nodes added
            // below one it already draws without the item's transform); the kept tiles move over.
            auto* fresh = new RingNode;
            fresh->imageSize = node->imageSize;
            fresh->tiles = node->tiles;
            while (QSGNode* child = node->firstChild())
                node->removeChildNode(child);
            for (size_t i = 0; i < fresh->tiles.size(); ++i) {
                RingNode::Tile& tile = fresh->tiles[i];
                if (made[i] == reinterpret_cast<QSGImageNode*>(-1)) {
                    delete tile.node;
                    tile.node = nullptr;
                } else if (made[i]) {
                    tile.node = made[i];
                }
                if (tile.node)
                    fresh->appendChildNode(tile.node);
            }
            node->tiles.clear();
            delete node;
            node = fresh;
        }
        m_dirty = false;
        ++m_renderCount;
        // A ring with no arc (the timer stopped) may stand for hours: the tiles are all it needs.
        // A running one keeps its images for the next tick's partial repaint.
        if (current.progress <= 0)
            m_renderer.release();
    }
    // The image is the ring's square plus half a line and the shadow's margin, centred on the item.
    const QSizeF imageSize = QSizeF(node->imageSize) / dpr;
    const QPointF origin((width() - imageSize.width()) / 2, (height() - imageSize.height()) / 2);
    for (const RingNode::Tile& tile : node->tiles) {
        if (!tile.node)
            continue;
        const QRectF rect(origin + QPointF(tile.pixels.topLeft()) / dpr, QSizeF(tile.pixels.size()) / dpr);
        if (tile.node->rect() != rect)
            tile.node->setRect(rect);
    }
    return node;
}

} // namespace vorela
