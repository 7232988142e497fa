#include "SymbolPainter.h"

#include "Fonts.h"
#include "Symbols.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>

namespace vorela {

namespace {

// The font's grid: 24 units to the em, lines 2 units wide.
constexpr double kUnits = 24;
constexpr double kLine = 2;
// A badge: its em is this share of the symbol's, centred this far across and down the em.
constexpr double kBadgeShare = 0.6;
constexpr double kBadgeCentre = 0.75;
// An inset mark: its em share, and the height of its centre (a bubble's body sits high).
constexpr double kInsetShare = 0.5;
constexpr double kInsetCentreY = 0.45;

// The glyph's outline in an em square of `size` with its top-left corner at `topLeft`: the font's
// ascent is its whole em, so the baseline is the square's bottom edge.
QPainterPath glyphPath(char32_t codePoint, double size, QPointF topLeft)
{
    QFont font(symbolFontFamily());
    font.setPixelSize(std::max(1, qRound(size)));
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return {};
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    if (glyphs.size() != 1)
        return {};
    QPainterPath path = raw.pathForGlyph(glyphs.first());
    // Drawn at a whole pixel size; scaled to the exact one.
    const double scale = size / font.pixelSize();
    QTransform placed;
    placed.translate(topLeft.x(), topLeft.y() + size);
    placed.scale(scale, scale);
    return placed.map(path);
}

QPainterPath disc(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

} // namespace

SymbolPainter::SymbolPainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SymbolPainter::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SymbolPainter::setPixelSize(int pixelSize)
{
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    emit pixelSizeChanged();
    update();
}

void SymbolPainter::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

QPainterPath SymbolPainter::shape(const QString& name, int pixelSize)
{
    const double em = std::max(1, pixelSize);
    const kit::SymbolDrawing drawing = kit::symbolDrawing(name);
    QPainterPath path = glyphPath(kit::symbolCodePoint(name), em, {0, 0});
    if (path.isEmpty())
        return {};
    path.setFillRule(Qt::WindingFill);
    const double line = em * kLine / kUnits;

    if (drawing.outlined) {
        // The edge stroked inwards: the stroke's inner half, where it lies inside the glyph.
        QPainterPathStroker stroker;
        stroker.setWidth(2 * line);
        stroker.setJoinStyle(Qt::RoundJoin);
        path = stroker.createStroke(path).intersected(path);
    }
    if (drawing.inset != 0) {
        const double size = em * kInsetShare;
        const QPainterPath mark =
            glyphPath(drawing.inset, size, {em / 2 - size / 2, em * kInsetCentreY - size / 2});
        path = drawing.insetCut ? path.subtracted(mark) : path.united(mark);
    }
    if (drawing.badge != 0) {
        const double size = em * kBadgeShare;
        const QPointF centre(em * kBadgeCentre, em * kBadgeCentre);
        // The badge glyph's own disc spans 20 of its 24 units; a line's width of gap round it.
        const double radius = size * 10 / kUnits + line;
        path = path.subtracted(disc(centre, radius));
        path = path.united(glyphPath(drawing.badge, size, centre - QPointF(size / 2, size / 2)));
    }
    return path;
}

void SymbolPainter::paint(QPainter* painter)
{
    const QPainterPath path = shape(m_name, m_pixelSize);
    if (path.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - m_pixelSize) / 2, (height() - m_pixelSize) / 2);
    painter->fillPath(path, m_color);
}

} // namespace vorela
