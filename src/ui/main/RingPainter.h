#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

namespace vorela::ring {

// What a timer ring shows: a track circle and, over it, a progress arc from 12 o'clock
// clockwise with round caps and a soft shadow of its own colour.
struct RingLook {
    double diameter = 0;  // of the circle the stroke is centred on
    double lineWidth = 6;
    double progress = 0;  // 0 draws no arc, 1 a closed circle
    QColor color;
    QColor trackColor;
    double shadowOpacity = 0.4; // of the arc's colour
    double shadowRadius = 6;    // blur, as the kit's shadows read it
    QPointF shadowOffset{0, 3};

    bool operator==(const RingLook&) const = default;
};

// The Gaussian deviation of a shadow of `radius`, the same as the kit's drop shadows.
double shadowDeviation(double radius);

// Pixels around the ring's square that its shadow can reach.
double shadowMargin(const RingLook& look);

// The side of the image a ring is drawn into, in logical pixels: the circle, half a line on
// each side, and the shadow's margin.
double imageSide(const RingLook& look);

// Draws rings into images of the ring's square plus half a line and the shadow margin on every side, in logical
// pixels times `devicePixelRatio`, with the ring's centre at the image's centre; an empty image
// for a ring too small to draw. What does not move with the progress (the track, the shadow all
// the way round) is kept between calls. A new progress that moves only the arc's end repaints
// just the part of the image around the old and the new end, into one of two images that take
// turns, so that the image last handed out (still shown) is not painted on and the other needs
// no copy.
class Renderer {
public:
    QImage render(const RingLook& look, double devicePixelRatio = 1.0);

    // Whether the last call repainted only the part around the arc's end (for tests).
    bool lastWasPartial() const { return m_lastWasPartial; }
    // The part of the last image, in its pixels, that can differ from the image before it.
    QRect lastChanged() const { return m_lastChanged; }

    // Lets go of every image kept between calls (a ring at rest needs none of them; the next
    // call draws the whole ring again).
    void release() { *this = Renderer(); }
    bool holdsImages() const
    {
        return !m_track.image.isNull() || !m_shadow.image.isNull() || !m_frames[0].image.isNull()
            || !m_frames[1].image.isNull();
    }

private:
    struct Layer {
        QImage image;
        double diameter = -1, lineWidth = -1, devicePixelRatio = -1;
        QColor color;
        double shadowOpacity = -1, shadowRadius = -1;
        QPointF shadowOffset;
    };
    Layer m_track;
    Layer m_shadow; // the track under the shadow all the way round
    qint64 m_shadowTrack = 0;
    struct Frame {
        QImage image;
        RingLook look;
        double devicePixelRatio = -1;
        qint64 track = 0, shadow = 0; // the layers it was drawn from
    };
    Frame m_frames[2];
    int m_next = 0;
    int m_handedOut = -1; // the frame the last call returned, if it returned one
    bool m_lastWasPartial = false;
    QRect m_lastChanged;
};

// One ring with a renderer of its own.
QImage render(const RingLook& look, double devicePixelRatio = 1.0);

} // namespace vorela::ring
