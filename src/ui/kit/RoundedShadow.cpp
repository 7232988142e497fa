/*
 * Turns an item's size, colour, blur and corner radius into a nine-patch node that shows a cached
 * shadow texture. The setters and the size, scene and pixel-ratio hooks only request an update;
 * updatePaintNode then reduces the state to an integer Key. textureFor looks the Key up among the
 * window's textures and falls back to imageFor, which blurs a shape only when neither image cache
 * has it. Render threads of several windows may meet in these caches, so one mutex guards them
 * all. While the Key stays the same, an update rewrites just the node's vertices.
 */
#include "RoundedShadow.h"

#include "ShadowImage.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QSharedPointer>
#include <QWeakPointer>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vorela {

namespace {

// What tells one shadow image from another, in device pixels.
struct Key {
    int width = 0, height = 0; // of the shape in the image (a nine-patch's, or the shape's own)
    int corner = 0;
    // Blur radius counted in steps of radiusStep. Whole numbers keep equality and hashing exact,
    // which raw doubles would not.
    int radiusSteps = 0;
    QRgb color = 0;
    int dprMille = 0;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.width, key.height, key.corner, key.radiusSteps, key.color, key.dprMille);
}

double radiusOf(const Key& key) { return key.radiusSteps * RoundedShadow::radiusStep; }
double dprOf(const Key& key) { return key.dprMille / 1000.0; }

// Counts blurs, not tints. Atomic because imagesDrawn reads it without taking cacheLock.
std::atomic<int> drawn{0};

// Images are shared by every window; a texture belongs to one window's scene graph, and lives
// while a node shows it (nodes go on the render thread, and their textures with them).
QMutex cacheLock;
QCache<Key, QImage> images(4096); // kB
QCache<Key, QImage> shapes(2048);  // the blurred alphas, keyed without a colour
QHash<QQuickWindow*, QHash<Key, QWeakPointer<QSGTexture>>> textures;

QImage imageFor(const Key& key)
{
    // Held through the blur as well, so two threads that want the same image draw it once and the
    // second finds it cached.
    QMutexLocker locked(&cacheLock);
    if (const QImage* image = images.object(key))
        return *image;
    Key shapeKey = key;
    // With the colour zeroed, a red and a blue shadow of one shape find the same alpha and differ
    // only in the tint.
    shapeKey.color = 0;
    const QImage* alpha = shapes.object(shapeKey);
    if (!alpha) {
        auto* blurred = new QImage(kit::shadow::blurred(QSize(key.width, key.height), key.corner, radiusOf(key), dprOf(key)));
        shapes.insert(shapeKey, blurred, std::max<qsizetype>(1, blurred->sizeInBytes() / 1024));
        alpha = blurred;
        ++drawn;
    }
    QImage image = kit::shadow::tinted(*alpha, QColor::fromRgba(key.color));
    // The cache owns what it is given and may evict it at a later insert, so the caller gets its
    // own QImage, which shares the pixels.
    images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

QSharedPointer<QSGTexture> textureFor(QQuickWindow* window, const Key& key)
{
    {
        QMutexLocker locked(&cacheLock);
        if (auto texture = textures[window].value(key).toStrongRef())
            return texture;
    }
    // The lock above must be released by now: imageFor takes the same non-recursive mutex and
    // would deadlock.
    const QImage image = imageFor(key);
    // Small shadows share an atlas, so that a screen of them draws in few batches.
    QSharedPointer<QSGTexture> texture(window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas));
    if (!texture)
        return {};
    texture->setFiltering(QSGTexture::Linear);
    QMutexLocker locked(&cacheLock);
    auto& shown = textures[window];
    // Entries whose last node has gone are dropped whenever a texture is added, so old keys don't
    // pile up.
    shown.removeIf([](const auto& entry) { return entry.value().isNull(); });
    shown.insert(key, texture);
    return texture;
}

class ShadowNode : public QSGGeometryNode
{
public:
    ShadowNode()
        : geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 16, 54, QSGGeometry::UnsignedShortType)
    {
        geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        quint16* index = geometry.indexDataAsUShort();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                // Top-left vertex of the cell. Row 1, column 2 gives 6, hence the triangles 6, 7,
                // 10 and 7, 11, 10.
                const quint16 corner = quint16(row * 4 + column);
                for (quint16 i : {quint16(0), quint16(1), quint16(4), quint16(1), quint16(5), quint16(4)})
                    *index++ = corner + i;
            }
        // Geometry and material are members, so the node's OwnsGeometry and OwnsMaterial flags
        // must stay unset.
        setGeometry(&geometry);
        material.setFiltering(QSGTexture::Linear);
        setMaterial(&material);
    }

    QSGGeometry geometry;
    QSGTextureMaterial material;
    QSharedPointer<QSGTexture> texture;
    Key key;
};

} // namespace

RoundedShadow::RoundedShadow(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents);
}

void RoundedShadow::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void RoundedShadow::setRadius(double radius)
{
    // Limited before the comparison, so a negative value set on a radius of 0 emits no signal.
    radius = std::max(0.0, radius);
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void RoundedShadow::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    // Stored as given; updatePaintNode limits it to half the shorter side, so an item that grows
    // later gets its full corner back.
    m_cornerRadius = radius;
    update();
    emit cornerRadiusChanged();
}

int RoundedShadow::imagesDrawn()
{
    return drawn.load();
}

void RoundedShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // A move alone needs no new vertices, since they are relative to the item.
    if (newGeometry.size() != oldGeometry.size())
        update();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void RoundedShadow::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        update();
    QQuickItem::itemChange(change, value);
}

QSGNode* RoundedShadow::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<ShadowNode*>(oldNode);
    QQuickWindow* window = this->window();
    const bool software = window && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!window || software || m_color.alpha() == 0 || width() <= 0 || height() <= 0) {
        // Deleting the node also releases its hold on the texture.
        delete node;
        return nullptr;
    }
    using namespace kit::shadow;
    const double dpr = window->effectiveDevicePixelRatio();
    Key key;
    key.radiusSteps = int(std::lround(m_radius / radiusStep));
    // Read back from the key so that the layout below matches the image: 3.9 becomes 16 steps,
    // hence 4.0.
    const double radius = radiusOf(key);
    const int shapeWidth = std::max(1, int(std::lround(width() * dpr)));
    const int shapeHeight = std::max(1, int(std::lround(height() * dpr)));
    key.corner = int(std::lround(std::clamp(m_cornerRadius, 0.0, std::min(width(), height()) / 2) * dpr));
    // For example, 200 wide at ratio 2 with radius 4 and corner 12 gives a shape of 400 pixels,
    // corner 24, reach 17 and border 42, so the patch is 2 * 42 + 1 = 85. At 300 wide it is still
    // 85, and the key doesn't change.
    key.width = patchLength(shapeWidth, key.corner, radius, dpr);
    key.height = patchLength(shapeHeight, key.corner, radius, dpr);
    key.color = m_color.rgba();
    key.dprMille = int(std::lround(dpr * 1000));

    if (!node)
        node = new ShadowNode;
    if (!node->texture || !(node->key == key)) {
        node->texture = textureFor(window, key);
        if (!node->texture) {
            delete node;
            return nullptr;
        }
        node->key = key;
        node->material.setTexture(node->texture.data());
        node->markDirty(QSGNode::DirtyMaterial);
    }

    const int margin = kit::shadow::reach(radius, dpr);
    const int patchBorder = margin + border(key.corner, radius, dpr);
    const auto along = [&](int patch, int shape, double length) {
        const int image = patch + 2 * margin;
        // In that example the image is 85 + 34 = 119 pixels with 59 kept at either end, leaving
        // one to stretch. A patch as long as its shape passes the whole image as border, which
        // axis cuts to half, so nothing is stretched.
        return axis(image, patch < shape ? patchBorder : image, length + 2.0 * margin / dpr, dpr);
    };
    const Axis across = along(key.width, shapeWidth, width());
    const Axis down = along(key.height, shapeHeight, height());
    // The shadow starts outside the item, by 17 / 2 = 8.5 logical pixels in the example.
    const double origin = -double(margin) / dpr;
    // The texture may be only a part of an atlas, so coordinates from 0 to 1 are mapped into its
    // sub-rectangle.
    const QRectF inAtlas = node->texture->normalizedTextureSubRect();
    QSGGeometry::TexturedPoint2D* vertex = node->geometry.vertexDataAsTexturedPoint2D();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertex[row * 4 + column].set(float(origin + across.position[column]), float(origin + down.position[row]),
                                         float(inAtlas.x() + across.texture[column] * inAtlas.width()),
                                         float(inAtlas.y() + down.texture[row] * inAtlas.height()));
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace vorela
