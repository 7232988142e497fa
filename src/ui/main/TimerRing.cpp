#include "TimerRing.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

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
    // NaN differs even from itself, so it would pass the equality test below every time and force
    // a redraw on each call.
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
    // Compared with the last announced value, so a mere colour change emits no size signals.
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

// The ring's image as one texture, drawn as the quads of its small tiles that have something in
// them: a renderer that draws every node at every frame pays for each draw and each blended
// pixel, and the ring's middle and corners are most of its square.
class RingSheetNode : public QSGGeometryNode
{
public:
    static constexpr int side = 32;

    RingSheetNode() : geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0, QSGGeometry::UnsignedIntType)
    {
        geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&geometry);
        material.setFiltering(QSGTexture::Nearest); // one texel to a pixel
        setMaterial(&material);
        setFlag(OwnedByParent);
    }

    // Takes the image's pixels; `changed` is the part that can differ from the last image.
    void setImage(const QImage& image, QRect changed, QQuickWindow* window)
    {
        if (image.size() != imageSize) {
            imageSize = image.size();
            columns = (imageSize.width() + side - 1) / side;
            blank.assign(size_t(columns) * ((imageSize.height() + side - 1) / side), true);
            changed = image.rect();
        }
        bool regrouped = false;
        for (size_t i = 0; i < blank.size(); ++i) {
            const QRect tile = tileRect(int(i));
            if (!tile.intersects(changed))
                continue;
            const bool nothing = isBlank(image, tile);
            regrouped |= nothing != blank[i];
            blank[i] = nothing;
        }
        texture.reset(window->createTextureFromImage(image));
        material.setTexture(texture.get());
        markDirty(DirtyMaterial);
        if (regrouped)
            placed = QPointF(qQNaN(), qQNaN());
    }

    // Places the image's top left at `origin`, in the item's coordinates.
    void place(QPointF origin, double dpr)
    {
        if (origin == placed)
            return;
        placed = origin;
        const int count = int(std::count(blank.begin(), blank.end(), false));
        geometry.allocate(4 * count, 6 * count);
        auto* v = geometry.vertexDataAsTexturedPoint2D();
        auto* index = geometry.indexDataAsUInt();
        int n = 0;
        for (size_t i = 0; i < blank.size(); ++i) {
            if (blank[i])
                continue;
            const QRectF pixels = tileRect(int(i));
            const QRectF rect(origin + pixels.topLeft() / dpr, pixels.size() / dpr);
            // A ring placed on half a pixel has pixel centres on texel edges, which would pick
            // either texel from one column to the next: a sliver of a texel back picks the
            // lower one throughout, and changes nothing at any other place.
            const double w = imageSize.width(), h = imageSize.height(), back = 1.0 / 64;
            const double left = (pixels.left() - back) / w, right = (pixels.left() + pixels.width() - back) / w;
            const double top = (pixels.top() - back) / h, bottom = (pixels.top() + pixels.height() - back) / h;
            v[4 * n + 0].set(rect.left(), rect.top(), left, top);
            v[4 * n + 1].set(rect.right(), rect.top(), right, top);
            v[4 * n + 2].set(rect.left(), rect.bottom(), left, bottom);
            v[4 * n + 3].set(rect.right(), rect.bottom(), right, bottom);
            const quint32 first = quint32(4 * n);
            for (const quint32 corner : {0u, 1u, 2u, 2u, 1u, 3u})
                *index++ = first + corner;
            ++n;
        }
        markDirty(DirtyGeometry);
    }

    QSize imageSize;

private:
    QRect tileRect(int i) const
    {
        return QRect((i % columns) * side, (i / columns) * side, side, side).intersected(QRect(QPoint(), imageSize));
    }

    QSGGeometry geometry;
    QSGTextureMaterial material;
    std::unique_ptr<QSGTexture> texture;
    std::vector<bool> blank;
    int columns = 1;
    QPointF placed = QPointF(qQNaN(), qQNaN());
};

} // namespace

QSGNode* TimerRing::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (window() && window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return updateSheetNode(oldNode);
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

QSGNode* TimerRing::updateSheetNode(QSGNode* oldNode)
{
    auto* node = static_cast<RingSheetNode*>(oldNode);
    const ring::RingLook current = look();
    if (current.diameter <= current.lineWidth) {
        delete node;
        m_dirty = true;
        return nullptr;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    if (!node) {
        node = new RingSheetNode;
        m_dirty = true;
    }
    if (m_dirty) {
        const QImage image = m_renderer.render(current, dpr);
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        node->setImage(image, m_renderer.lastChanged(), window());
        m_dirty = false;
        ++m_renderCount;
        if (current.progress <= 0)
            m_renderer.release();
    }
    const QSizeF imageSize = QSizeF(node->imageSize) / dpr;
    node->place(QPointF((width() - imageSize.width()) / 2, (height() - imageSize.height()) / 2), dpr);
    return node;
}

} // namespace vorela
