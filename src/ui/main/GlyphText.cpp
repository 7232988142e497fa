#include "GlyphText.h"

#include "RingPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorela {

namespace {

// The alpha of `source` blurred by a Gaussian of deviation `sigma` (device pixels), grown by
// `margin` on every side, in `color`.
QImage blurred(const QImage& source, double sigma, int margin, const QColor& color)
{
    const int w = source.width() + 2 * margin;
    const int h = source.height() + 2 * margin;
    std::vector<float> a(size_t(w) * h, 0.f), b(size_t(w) * h, 0.f);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            a[size_t(y + margin) * w + x + margin] = qAlpha(line[x]) / 255.f;
    }
    if (sigma > 0) {
        const int reach = std::max(1, int(std::ceil(3 * sigma)));
        std::vector<float> kernel(2 * reach + 1);
        float sum = 0;
        for (int i = -reach; i <= reach; ++i)
            sum += kernel[i + reach] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
        for (float& k : kernel)
            k /= sum;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float v = 0;
                for (int i = std::max(-reach, -x); i <= std::min(reach, w - 1 - x); ++i)
                    v += kernel[i + reach] * a[size_t(y) * w + x + i];
                b[size_t(y) * w + x] = v;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float v = 0;
                for (int i = std::max(-reach, -y); i <= std::min(reach, h - 1 - y); ++i)
                    v += kernel[i + reach] * b[size_t(y + i) * w + x];
                a[size_t(y) * w + x] = v;
            }
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const float alpha = float(color.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float v = std::clamp(a[size_t(y) * w + x], 0.f, 1.f) * alpha;
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(std::lround(v * 255))));
        }
    }
    return image;
}

// The scene graph's side: the textures made from the item's glyph images, kept while their
// images are, with one image node per glyph and per shadow (all shadows under all glyphs).
class GlyphNode : public QSGNode
{
public:
    ~GlyphNode() override { clear(); }

    void clear()
    {
        qDeleteAll(glyphTextures);
        qDeleteAll(shadowTextures);
        glyphTextures.clear();
        shadowTextures.clear();
    }

    quint64 generation = 0;
    QHash<quint64, QSGTexture*> glyphTextures, shadowTextures;
};

// Under OpenGL, every glyph drawn so far and its shadow side by side in one texture, drawn as
// one quad each in a single call: a texture of each glyph's own would cost a draw apiece at
// every frame. Made anew when a glyph not in it shows, which stops once the figures are all in.
class GlyphSheetNode : public QSGGeometryNode
{
public:
    GlyphSheetNode() : geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0, QSGGeometry::UnsignedIntType)
    {
        geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&geometry);
        material.setFiltering(QSGTexture::Nearest); // on whole pixels, one texel to a pixel
        setMaterial(&material);
    }

    quint64 generation = 0;
    QHash<quint64, QRect> glyphAt, shadowAt; // in the sheet's pixels
    QSize sheetSize;
    QSGGeometry geometry;
    QSGTextureMaterial material;
    std::unique_ptr<QSGTexture> sheet;
};

// Not in the scene graph's atlas: a window that has no other small images would make the
// atlas (megabytes) for these alone. Null where the image was let go of for a texture that is
// gone (the scene graph was made anew).
QSGTexture* textureFor(QHash<quint64, QSGTexture*>& textures, quint64 glyph, QImage& image, QQuickWindow* window)
{
    auto it = textures.find(glyph);
    if (it == textures.end()) {
        if (image.isNull())
            return nullptr;
        it = textures.insert(glyph, window->createTextureFromImage(image));
        image = QImage();
    }
    return *it;
}

double snapped(double logical, double dpr)
{
    return std::round(logical * dpr) / dpr;
}

} // namespace

GlyphText::GlyphText(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void GlyphText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    relayout();
}

void GlyphText::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit fontChanged();
    m_fonts.clear();
    restyle();
    relayout();
}

void GlyphText::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    restyle();
}

void GlyphText::setShadowColor(const QColor& color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    emit shadowChanged();
    restyle();
}

void GlyphText::setShadowRadius(double radius)
{
    if (!std::isfinite(radius) || radius < 0)
        radius = 0;
    if (radius == m_shadowRadius)
        return;
    m_shadowRadius = radius;
    emit shadowChanged();
    restyle();
}

void GlyphText::setShadowOffset(const QPointF& offset)
{
    if (offset == m_shadowOffset)
        return;
    m_shadowOffset = offset;
    emit shadowChanged();
    update();
}

// The glyphs' images no longer show the look: drawn anew as they are needed.
void GlyphText::restyle()
{
    m_glyphs.clear();
    ++m_generation;
    polish();
    update();
}

void GlyphText::relayout()
{
    m_placed.clear();
    QSizeF size;
    if (!m_text.isEmpty()) {
        QTextLayout layout(m_text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(1e6);
        layout.endLayout();
        if (line.isValid())
            size = QSizeF(line.naturalTextWidth(), line.height());
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QVector<quint32> indexes = run.glyphIndexes();
            const QVector<QPointF> positions = run.positions();
            // A glyph is known by its font and its index in that font.
            qsizetype font = m_fonts.indexOf(run.rawFont());
            if (font < 0) {
                font = m_fonts.size();
                m_fonts.push_back(run.rawFont());
            }
            for (qsizetype i = 0; i < indexes.size(); ++i)
                m_placed.push_back({quint64(font) << 32 | indexes[i], positions[i]});
        }
    }
    if (size != m_contentSize) {
        m_contentSize = size;
        setImplicitSize(size.width(), size.height());
        emit contentSizeChanged();
    }
    polish();
    update();
}

const GlyphText::Glyph& GlyphText::glyphFor(quint64 key)
{
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return *it;
    const QRawFont& font = m_fonts[qsizetype(key >> 32)];
    const quint32 index = quint32(key);
    const double dpr = m_devicePixelRatio;
    const QRectF box = font.boundingRect(index);
    Glyph glyph;
    if (!box.isEmpty()) {
        // In device pixels around the pen, a pixel wider for the antialiased edge.
        const QRect pixels = QRectF(box.topLeft() * dpr, box.size() * dpr).toAlignedRect().adjusted(-1, -1, 1, 1);
        glyph.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        glyph.image.fill(Qt::transparent);
        {
            QPainter painter(&glyph.image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(dpr, dpr);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({index});
            run.setPositions({QPointF(0, 0)});
            painter.setPen(m_color);
            painter.drawGlyphRun(QPointF(-pixels.left(), -pixels.top()) / dpr, run);
        }
        glyph.offset = QPointF(pixels.topLeft()) / dpr;
        glyph.size = glyph.image.size();
        if (m_shadowColor.alpha() > 0) {
            const double sigma = ring::shadowDeviation(m_shadowRadius) * dpr;
            const int margin = int(std::ceil(3 * sigma));
            glyph.shadow = blurred(glyph.image, sigma, margin, m_shadowColor);
            glyph.shadowOffset = QPointF(pixels.topLeft() - QPoint(margin, margin)) / dpr;
            glyph.shadowSize = glyph.shadow.size();
        }
        ++m_glyphsDrawn;
    }
    return *m_glyphs.insert(key, glyph);
}

void GlyphText::updatePolish()
{
    if (!window())
        return;
    const double dpr = window()->effectiveDevicePixelRatio();
    if (dpr != m_devicePixelRatio) {
        m_devicePixelRatio = dpr;
        m_glyphs.clear();
        ++m_generation;
    }
    for (const Placed& placed : std::as_const(m_placed))
        glyphFor(placed.glyph);
}

void GlyphText::itemChange(ItemChange change, const ItemChangeData& value)
{
    // In another window the textures, and the images they were made from, are made anew.
    if (change == ItemSceneChange)
        restyle();
    if (change == ItemDevicePixelRatioHasChanged)
        polish();
    QQuickItem::itemChange(change, value);
}

QSGNode* GlyphText::updateSheetNode(QSGNode* oldNode)
{
    auto* node = static_cast<GlyphSheetNode*>(oldNode);
    if (!node || node->generation != m_generation) {
        delete node;
        node = new GlyphSheetNode;
        node->generation = m_generation;
    }
    const double dpr = m_devicePixelRatio;
    // A glyph shown that the sheet lacks: every glyph known goes into a new one.
    bool missing = false;
    for (const Placed& placed : std::as_const(m_placed)) {
        const auto it = m_glyphs.constFind(placed.glyph);
        if (it != m_glyphs.cend() && !it->size.isEmpty() && !node->glyphAt.contains(placed.glyph))
            missing = true;
    }
    if (missing) {
        node->glyphAt.clear();
        node->shadowAt.clear();
        QSize size;
        const auto reserve = [&size](QSize part) {
            const QRect at(size.width() + 1, 1, part.width(), part.height());
            size = QSize(size.width() + part.width() + 1, std::max(size.height(), part.height() + 1));
            return at;
        };
        for (auto it = m_glyphs.cbegin(); it != m_glyphs.cend(); ++it) {
            if (it->size.isEmpty() || it->image.isNull())
                continue;
            node->glyphAt.insert(it.key(), reserve(it->image.size()));
            if (!it->shadow.isNull())
                node->shadowAt.insert(it.key(), reserve(it->shadow.size()));
        }
        QImage sheet(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        {
            QPainter painter(&sheet);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (auto it = m_glyphs.cbegin(); it != m_glyphs.cend(); ++it) {
                if (node->glyphAt.contains(it.key()))
                    painter.drawImage(node->glyphAt.value(it.key()).topLeft(), it->image);
                if (node->shadowAt.contains(it.key()))
                    painter.drawImage(node->shadowAt.value(it.key()).topLeft(), it->shadow);
            }
        }
        node->sheetSize = sheet.size();
        node->sheet.reset(window()->createTextureFromImage(sheet));
        node->material.setTexture(node->sheet.get());
        node->markDirty(QSGNode::DirtyMaterial);
    }
    struct Quad {
        QRect texels;
        QRectF rect;
    };
    std::vector<Quad> shadows, glyphs;
    for (const Placed& placed : std::as_const(m_placed)) {
        const auto it = m_glyphs.constFind(placed.glyph);
        if (it == m_glyphs.cend() || !node->glyphAt.contains(placed.glyph))
            continue;
        const QPointF pen(snapped(placed.at.x(), dpr), snapped(placed.at.y(), dpr));
        glyphs.push_back({node->glyphAt.value(placed.glyph), QRectF(pen + it->offset, QSizeF(it->size) / dpr)});
        if (node->shadowAt.contains(placed.glyph))
            shadows.push_back({node->shadowAt.value(placed.glyph),
                               QRectF(QPointF(snapped(pen.x() + it->shadowOffset.x() + m_shadowOffset.x(), dpr),
                                              snapped(pen.y() + it->shadowOffset.y() + m_shadowOffset.y(), dpr)),
                                      QSizeF(it->shadowSize) / dpr)});
    }
    // All shadows under all glyphs, as with a node each.
    shadows.insert(shadows.end(), glyphs.begin(), glyphs.end());
    const int count = int(shadows.size());
    node->geometry.allocate(4 * count, 6 * count);
    auto* v = node->geometry.vertexDataAsTexturedPoint2D();
    auto* index = node->geometry.indexDataAsUInt();
    // An item on half a pixel has pixel centres on texel edges, which would pick either texel
    // from one column to the next: a sliver of a texel back picks the lower one throughout, and
    // changes nothing at any other place. The sheet's gaps keep neighbours out.
    const double w = node->sheetSize.width(), h = node->sheetSize.height();
    for (int n = 0; n < count; ++n) {
        const QRectF& r = shadows[size_t(n)].rect;
        const QRectF t = QRectF(shadows[size_t(n)].texels).translated(-1.0 / 64, -1.0 / 64);
        v[4 * n + 0].set(r.left(), r.top(), t.left() / w, t.top() / h);
        v[4 * n + 1].set(r.right(), r.top(), (t.left() + t.width()) / w, t.top() / h);
        v[4 * n + 2].set(r.left(), r.bottom(), t.left() / w, (t.top() + t.height()) / h);
        v[4 * n + 3].set(r.right(), r.bottom(), (t.left() + t.width()) / w, (t.top() + t.height()) / h);
        for (const quint32 corner : {0u, 1u, 2u, 2u, 1u, 3u})
            *index++ = quint32(4 * n) + corner;
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

QSGNode* GlyphText::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (window() && m_devicePixelRatio > 0
        && window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return updateSheetNode(oldNode);
    auto* node = static_cast<GlyphNode*>(oldNode);
    if (!window() || m_devicePixelRatio <= 0) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new GlyphNode;
    if (node->generation != m_generation) {
        node->clear();
        node->generation = m_generation;
        // Nodes showing the textures just deleted go too.
        auto* fresh = new GlyphNode;
        fresh->generation = m_generation;
        delete node;
        node = fresh;
    }
    const double dpr = m_devicePixelRatio;
    struct Shown {
        QSGTexture* texture;
        QRectF rect;
    };
    std::vector<Shown> shadows, glyphs;
    bool lost = false;
    for (const Placed& placed : std::as_const(m_placed)) {
        // The GUI thread waits while this runs: its glyphs can be read and their images let go.
        const auto it = m_glyphs.find(placed.glyph);
        if (it == m_glyphs.end() || it->size.isEmpty())
            continue;
        const QPointF pen(snapped(placed.at.x(), dpr), snapped(placed.at.y(), dpr));
        QSGTexture* glyph = textureFor(node->glyphTextures, placed.glyph, it->image, window());
        QSGTexture* shadow =
            it->shadowSize.isEmpty() ? nullptr : textureFor(node->shadowTextures, placed.glyph, it->shadow, window());
        if (!glyph || (!it->shadowSize.isEmpty() && !shadow)) {
            lost = true;
            continue;
        }
        glyphs.push_back({glyph, QRectF(pen + it->offset, QSizeF(it->size) / dpr)});
        if (shadow)
            shadows.push_back({shadow, QRectF(QPointF(snapped(pen.x() + it->shadowOffset.x() + m_shadowOffset.x(), dpr),
                                                      snapped(pen.y() + it->shadowOffset.y() + m_shadowOffset.y(), dpr)),
                                              QSizeF(it->shadowSize) / dpr)});
    }
    // Textures lost with the scene graph: the GUI thread draws their glyphs again.
    if (lost)
        QMetaObject::invokeMethod(this, [this] { restyle(); }, Qt::QueuedConnection);
    std::vector<Shown> shown = std::move(shadows);
    shown.insert(shown.end(), glyphs.begin(), glyphs.end());
    // The same number of glyphs (a tick) keeps the nodes and gives them other textures. Another
    // number makes a new subtree, which the software renderer places right (nodes added below
    // one it already draws are placed without the item's transform), and the textures move over.
    if (node->childCount() != int(shown.size())) {
        auto* fresh = new GlyphNode;
        fresh->generation = node->generation;
        std::swap(fresh->glyphTextures, node->glyphTextures);
        std::swap(fresh->shadowTextures, node->shadowTextures);
        delete node;
        node = fresh;
    }
    QSGNode* child = node->firstChild();
    for (const Shown& s : shown) {
        auto* image = static_cast<QSGImageNode*>(child);
        const bool made = !image;
        if (made) {
            image = window()->createImageNode();
            // Shown as drawn: on whole pixels, one texel to a pixel.
            image->setFiltering(QSGTexture::Nearest);
        }
        if (image->texture() != s.texture) {
            image->setTexture(s.texture);
            image->setSourceRect(QRectF(QPointF(0, 0), s.texture->textureSize()));
        }
        if (image->rect() != s.rect)
            image->setRect(s.rect);
        if (made)
            node->appendChildNode(image);
        else
            child = child->nextSibling();
    }
    return node;
}

} // namespace vorela
