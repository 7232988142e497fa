#include "RingPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorela::ring {

namespace {

constexpr double pi = std::numbers::pi;

// The blurred stroke's opacity at distance `d` from its centre line: a line of width `w`
// convolved with a Gaussian of deviation `s`.
double blurredStroke(double d, double w, double s)
{
    const auto phi = [](double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); };
    return phi((w / 2 - d) / s) - phi((-w / 2 - d) / s);
}

// Screen angle (y down) of a point at `fraction` of the way round from 12 o'clock, clockwise.
double angleAt(double fraction)
{
    return -pi / 2 + 2 * pi * fraction;
}

QPointF onCircle(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// The band between two radii over the angles a0..a1, as a polygon whose outer chords stay
// outside `outer`. Bands over touching angle ranges share their radial edge point for point.
QPolygonF band(QPointF centre, double inner, double outer, double a0, double a1)
{
    const int steps = std::max(1, int(std::ceil((a1 - a0) / (pi / 36))));
    const double step = (a1 - a0) / steps;
    const double outerReach = outer / std::cos(step / 2);
    QPolygonF polygon;
    polygon.reserve(2 * steps + 4);
    polygon << onCircle(centre, inner, a0) << onCircle(centre, outer, a0);
    for (int i = 1; i < steps; ++i)
        polygon << onCircle(centre, outerReach, a0 + i * step);
    polygon << onCircle(centre, outer, a1) << onCircle(centre, inner, a1);
    for (int i = steps - 1; i > 0; --i)
        polygon << onCircle(centre, inner, a0 + i * step);
    return polygon;
}

// The shadow's geometry for one look, in the image's logical coordinates.
struct Geometry {
    QPointF centre;     // of the ring
    QPointF shadowCentre;
    double radius;      // of the line's centre line
    double lineWidth;
    double deviation;
    double reach;       // from the centre line to where the shadow ends
    double inner, outer;
    QColor shadowColor;

    Geometry(const RingLook& look, double logicalSide)
        : centre(logicalSide / 2, logicalSide / 2)
        , shadowCentre(centre + look.shadowOffset)
        , radius(look.diameter / 2)
        , lineWidth(look.lineWidth)
        , deviation(shadowDeviation(look.shadowRadius))
        , reach(look.lineWidth / 2 + 3 * deviation)
        , inner(std::max(0.0, radius - reach))
        , outer(radius + reach)
        , shadowColor(look.color)
    {
        shadowColor.setAlphaF(float(look.color.alphaF() * std::clamp(look.shadowOpacity, 0.0, 1.0)));
    }
};

// The blurred line's falloff around `origin`, whose centre line lies at distance `from`.
QRadialGradient falloff(const Geometry& g, QPointF origin, double from)
{
    const double radius = from + g.reach;
    QRadialGradient gradient(origin, radius);
    constexpr int samples = 48;
    const double start = std::max(0.0, from - g.reach);
    if (start > 0) {
        QColor transparent = g.shadowColor;
        transparent.setAlphaF(0);
        gradient.setColorAt(0, transparent);
    }
    for (int i = 0; i <= samples; ++i) {
        const double rho = start + (radius - start) * i / samples;
        QColor c = g.shadowColor;
        const double opacity = g.deviation > 0 ? blurredStroke(std::abs(rho - from), g.lineWidth, g.deviation)
                                               : (std::abs(rho - from) <= g.lineWidth / 2 ? 1.0 : 0.0);
        c.setAlphaF(float(g.shadowColor.alphaF() * opacity));
        // The last sample's rho can round a hair past the radius; Qt drops a stop past 1 with a warning.
        gradient.setColorAt(std::min(1.0, rho / radius), c);
    }
    return gradient;
}

// The part of the image where a ring drawn as `was` must be drawn anew to show `look`, when only
// the arc's end moved and neither end is near the other; an empty rectangle where the ring must
// be drawn whole. A rectangle, as the raster engine clips to one exactly.
QRect changedPart(const RingLook& was, const RingLook& look, const Geometry& g)
{
    const double progress = std::min(look.progress, 1.0);
    RingLook moved = was;
    moved.progress = look.progress;
    if (moved != look || !(was.progress > 0 && was.progress < 1) || !(progress > 0 && progress < 1))
        return QRect();
    // Everything an end at angle a draws (the round cap, its shadow, the antialiased edge) lies
    // within `reach` of the centre line around a, shifted by the shadow's offset.
    const double offset = std::hypot(look.shadowOffset.x(), look.shadowOffset.y());
    const double around = g.reach + offset + 2;
    const double margin = std::asin(std::min(1.0, around / std::max(g.radius, 1e-9))) + 0.02;
    // The arc is drawn as a curve per quarter of the circle; the quarter that holds its end is
    // cut anew at every end, so it is redrawn from its start.
    const double from = angleAt(std::floor(4 * std::min(was.progress, progress)) / 4) - margin;
    const double to = angleAt(std::max(was.progress, progress)) + margin;
    // Near the full circle the two caps' shadows meet, and the start's depends on the end.
    if (to + margin > angleAt(0) + 2 * pi)
        return QRect();
    return band(g.centre, std::max(0.0, g.radius - around), g.radius + around, from, to).boundingRect().toAlignedRect();
}

QImage blankImage(int pixels, double devicePixelRatio)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

double shadowDeviation(double radius)
{
    // The kit draws a shadow of radius r as a blur of radius 2r, whose deviation is (2r + 1) / 3.3333.
    return radius > 0 ? (2 * radius + 1) / 3.3333 : 0;
}

double shadowMargin(const RingLook& look)
{
    const double offset = std::max(std::abs(look.shadowOffset.x()), std::abs(look.shadowOffset.y()));
    return std::ceil(3 * shadowDeviation(look.shadowRadius) + offset) + 1;
}

double imageSide(const RingLook& look)
{
    return look.diameter + std::max(0.0, look.lineWidth) + 2 * shadowMargin(look);
}

QImage Renderer::render(const RingLook& look, double devicePixelRatio)
{
    const double lineWidth = std::max(0.0, look.lineWidth);
    if (!(look.diameter > lineWidth) || !std::isfinite(look.diameter) || !(devicePixelRatio > 0))
        return QImage();
    const int pixels = int(std::ceil(imageSide(look) * devicePixelRatio));
    const double logicalSide = pixels / devicePixelRatio;
    const Geometry g(look, logicalSide);
    const double progress = look.progress > 0 ? std::min(look.progress, 1.0) : 0;

    // The track. A translucent pen is slow to rasterise, so the circle is drawn opaque and then
    // faded as a whole.
    if (m_track.diameter != look.diameter || m_track.lineWidth != lineWidth
        || m_track.devicePixelRatio != devicePixelRatio || m_track.color != look.trackColor) {
        m_track = Layer{blankImage(pixels, devicePixelRatio), look.diameter, lineWidth, devicePixelRatio,
                        look.trackColor, 0, 0, QPointF()};
        if (lineWidth > 0 && look.trackColor.alpha() > 0) {
            QPainter painter(&m_track.image);
            painter.setRenderHint(QPainter::Antialiasing);
            QColor opaque = look.trackColor;
            opaque.setAlpha(255);
            painter.setPen(QPen(opaque, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawEllipse(g.centre, g.radius, g.radius);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(m_track.image.rect(), QColor(0, 0, 0, look.trackColor.alpha()));
        }
    }
    m_lastWasPartial = false;
    m_lastChanged = QRect(QPoint(0, 0), QSize(pixels, pixels));
    const int handedOut = m_handedOut;
    m_handedOut = -1;
    if (progress <= 0 || lineWidth <= 0)
        return m_track.image;

    // The track under the shadow all the way round, kept for the arc's angles to be cut from.
    if (g.shadowColor.alpha() > 0
        && (m_shadow.diameter != look.diameter || m_shadow.lineWidth != lineWidth
            || m_shadow.devicePixelRatio != devicePixelRatio || m_shadow.color != look.color
            || m_shadow.shadowOpacity != look.shadowOpacity || m_shadow.shadowRadius != look.shadowRadius
            || m_shadow.shadowOffset != look.shadowOffset || m_shadowTrack != m_track.image.cacheKey())) {
        m_shadow = Layer{m_track.image.copy(), look.diameter, lineWidth, devicePixelRatio,
                         look.color, look.shadowOpacity, look.shadowRadius, look.shadowOffset};
        m_shadowTrack = m_track.image.cacheKey();
        QPainter painter(&m_shadow.image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(falloff(g, g.shadowCentre, g.radius));
        QPainterPath annulus;
        annulus.addEllipse(g.shadowCentre, g.outer + 1, g.outer + 1);
        if (g.inner > 1)
            annulus.addEllipse(g.shadowCentre, g.inner - 1, g.inner - 1);
        painter.drawPath(annulus);
    }

    // The shadow is the blurred arc's opacity as a function of the distance to the arc: around
    // the ring within the arc's angles, around the nearer cap beyond them. Each region is filled
    // once, without antialiasing, so that the pieces, whose values agree where they meet, join
    // without seams.
    const bool shadowed = g.shadowColor.alpha() > 0;
    const double a0 = angleAt(0);
    const double a1 = angleAt(progress);
    const int index = m_next;
    Frame& frame = m_frames[index];
    m_next = 1 - m_next;
    m_handedOut = index;
    const qint64 shadowKey = shadowed ? m_shadow.image.cacheKey() : 0;
    const bool sameLayers = !frame.image.isNull() && frame.devicePixelRatio == devicePixelRatio
                            && frame.track == m_track.image.cacheKey() && frame.shadow == shadowKey;
    const QRect changed = sameLayers ? changedPart(frame.look, look, g) : QRect();
    // What differs from the image handed out last, the other one.
    const Frame& shown = m_frames[m_next];
    const bool shownSameLayers = handedOut == 1 - index && shown.devicePixelRatio == devicePixelRatio
                                 && shown.track == m_track.image.cacheKey() && shown.shadow == shadowKey;
    if (const QRect since = shownSameLayers ? changedPart(shown.look, look, g) : QRect(); !since.isEmpty())
        m_lastChanged = QRectF(QPointF(since.topLeft()) * devicePixelRatio, QSizeF(since.size()) * devicePixelRatio)
                            .toAlignedRect()
                            .intersected(m_lastChanged);
    QImage& image = frame.image;
    if (changed.isEmpty())
        image = (shadowed && progress >= 1 ? m_shadow.image : m_track.image).copy();
    frame.look = look;
    frame.devicePixelRatio = devicePixelRatio;
    frame.track = m_track.image.cacheKey();
    frame.shadow = shadowKey;
    QPainter painter(&image);
    if (!changed.isEmpty()) {
        // Outside that part the frame already shows this ring; inside, it is drawn afresh.
        m_lastWasPartial = true;

        painter.setClipRect(changed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), m_track.image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (shadowed && progress < 1) {
        // Within the arc's angles the picture is the track under the whole shadow: copied, which
        // is cheaper than blending the shadow anew.
        QPainterPath sector;
        sector.addPolygon(band(g.shadowCentre, g.inner, g.outer, a0, a1));
        sector.closeSubpath();
        painter.save();
        painter.setClipPath(sector, Qt::IntersectClip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), m_shadow.image);
        painter.restore();

        // A cap's shadow ends `reach` from its end; beyond that, or halfway across the gap where
        // the other cap is nearer, it has nothing to add.
        const double capAngle = std::asin(std::min(1.0, (g.reach + 2) / std::max(g.radius, 1e-9))) + 0.02;
        const double middle = (a1 + a0 + 2 * pi) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(falloff(g, onCircle(g.shadowCentre, g.radius, a1), 0));
        painter.drawPolygon(band(g.shadowCentre, g.inner, g.outer, a1, std::min(middle, a1 + capAngle)));
        painter.setBrush(falloff(g, onCircle(g.shadowCentre, g.radius, a0), 0));
        painter.drawPolygon(band(g.shadowCentre, g.inner, g.outer, std::max(middle, a0 + 2 * pi - capAngle), a0 + 2 * pi));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    if (progress >= 1) {
        painter.drawEllipse(g.centre, g.radius, g.radius);
    } else {
        const QRectF circle(g.centre.x() - g.radius, g.centre.y() - g.radius, 2 * g.radius, 2 * g.radius);
        QPainterPath arc;
        arc.arcMoveTo(circle, 90);
        arc.arcTo(circle, 90, -360 * progress); // negative: clockwise on screen
        painter.drawPath(arc);
    }
    painter.end();
    return image;
}

QImage render(const RingLook& look, double devicePixelRatio)
{
    return Renderer().render(look, devicePixelRatio);
}

} // namespace vorela::ring
