#include "MainRules.h"
#include "RingPainter.h"
#include "TimerRing.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace vorela;

namespace {

const QColor focusColor = MainRules::modeColor(TimerMode::focus);

ring::RingLook lookAt(double progress, double diameter = 240, double lineWidth = 6)
{
    ring::RingLook look;
    look.diameter = diameter;
    look.lineWidth = lineWidth;
    look.progress = progress;
    look.color = focusColor;
    look.trackColor = QColor::fromRgbF(1, 1, 1, 0.1f);
    return look;
}

// Samples a rendered ring around its centre: `angle` in degrees clockwise from 12 o'clock and
// `radius` in pixels from the centre.
class Rendered {
public:
    explicit Rendered(const ring::RingLook& look, double dpr = 1.0)
        : image(ring::render(look, dpr).convertToFormat(QImage::Format_ARGB32))
        , dpr(dpr)
        , centre(image.width() / (2 * dpr), image.height() / (2 * dpr))
    {
    }
    QColor at(double angle, double radius) const
    {
        const double a = (angle - 90) * std::numbers::pi / 180;
        return pixel(centre + QPointF(radius * std::cos(a), radius * std::sin(a)));
    }
    QColor pixel(QPointF logical) const
    {
        return image.pixelColor(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    }

    QImage image;
    double dpr;
    QPointF centre;
};

bool isModeColour(const QColor& c)
{
    return c.alpha() == 255 && std::abs(c.red() - focusColor.red()) <= 2 && std::abs(c.green() - focusColor.green()) <= 2
           && std::abs(c.blue() - focusColor.blue()) <= 2;
}

bool isTrackOnly(const QColor& c)
{
    // White at 0.1: grey, faint.
    return c.red() == c.green() && c.green() == c.blue() && c.alpha() > 15 && c.alpha() < 40;
}

TEST(RingPainter, AtZeroOnlyTheTrackIsDrawn)
{
    const Rendered r(lookAt(0));
    const double margin = ring::shadowMargin(lookAt(0));
    EXPECT_EQ(r.image.width(), int(std::ceil(240 + 6 + 2 * margin)));
    for (int y = 0; y < r.image.height(); ++y) {
        for (int x = 0; x < r.image.width(); ++x) {
            const QColor c = r.image.pixelColor(x, y);
            ASSERT_TRUE(c.alpha() == 0 || (c.red() == c.green() && c.green() == c.blue())) << x << "," << y;
        }
    }
    for (double angle : {0.0, 90.0, 180.0, 270.0})
        EXPECT_TRUE(isTrackOnly(r.at(angle, 120))) << angle;
}

TEST(RingPainter, TheArcRunsClockwiseFromTwelveWithRoundCaps)
{
    const Rendered r(lookAt(0.25));
    EXPECT_TRUE(isModeColour(r.at(1, 120)));
    EXPECT_TRUE(isModeColour(r.at(45, 120)));
    EXPECT_TRUE(isModeColour(r.at(89, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(135, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(270, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(315, 120)));
    // The round caps reach half a line past each end, on the centre line...
    EXPECT_TRUE(isModeColour(r.pixel(r.centre + QPointF(-2, -120))));
    EXPECT_TRUE(isModeColour(r.pixel(r.centre + QPointF(120, 1))));
    // ...but not at the corners a square cap would fill.
    EXPECT_FALSE(isModeColour(r.pixel(r.centre + QPointF(-2.5, -122.5))));
}

TEST(RingPainter, AtOneTheCircleIsClosedAndRound)
{
    const Rendered r(lookAt(1));
    // Every pixel well inside the line is the mode's colour, and every pixel of that colour lies
    // on the line: a closed, round circle of the line's width.
    int inside = 0;
    for (int y = 0; y < r.image.height(); ++y) {
        for (int x = 0; x < r.image.width(); ++x) {
            const double distance = std::hypot(x + 0.5 - r.centre.x(), y + 0.5 - r.centre.y());
            const QColor c = r.image.pixelColor(x, y);
            if (distance > 118.5 && distance < 121.5) {
                ++inside;
                ASSERT_TRUE(isModeColour(c)) << x << "," << y;
            }
            if (c.alpha() > 128 && c.blue() > c.green() + 40) {
                ASSERT_TRUE(distance > 116 && distance < 124) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 2000);
}

TEST(RingPainter, TheTinyestArcIsADotAtTwelve)
{
    const Rendered r(lookAt(0.001));
    EXPECT_TRUE(isModeColour(r.at(0, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(10, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(350, 120)));
}

TEST(RingPainter, TheEdgesAreAntialiased)
{
    // Across the line's outer edge the colour fades over a pixel or so instead of stepping.
    const Rendered r(lookAt(1));
    int partial = 0;
    for (double angle = 20; angle < 70; angle += 1) {
        const QColor c = r.at(angle, 123);
        partial += c.alpha() > 40 && c.alpha() < 250 ? 1 : 0;
    }
    EXPECT_GT(partial, 10);
}

TEST(RingPainter, TheShadowIsSoftFallsDownwardsAndFades)
{
    const Rendered r(lookAt(1));
    // Below the ring (shadow shifted down) against above it.
    const int below = r.pixel(r.centre + QPointF(0, 126)).alpha();
    const int above = r.pixel(r.centre + QPointF(0, -126)).alpha();
    EXPECT_GT(below, above);
    EXPECT_GT(below, 20);
    EXPECT_LT(below, 0.4 * 255);
    int previous = 256;
    for (double out = 124; out < 138; out += 2) {
        const QColor c = r.pixel(r.centre + QPointF(0, out));
        EXPECT_LE(c.alpha(), previous) << out;
        previous = c.alpha();
        if (c.alpha() > 3) {
            EXPECT_GT(c.blue(), c.green()) << "the shadow has the mode's colour at " << out;
        }
    }
    EXPECT_LE(previous, 2);
    EXPECT_EQ(r.pixel(r.centre + QPointF(0, 0)).alpha(), 0);
}

TEST(RingPainter, TheShadowHasNoSeamsWhereItsPiecesMeet)
{
    // At progress 0.5 the pieces meet on the vertical through the centre, above (the start) and
    // below (the end), and on the horizontal to the left. Along rows crossing those lines in the
    // shadow, the opacity changes smoothly.
    const Rendered r(lookAt(0.5));
    for (double dy : {-134.0, -130.0, 127.0, 131.0, 136.0}) {
        for (double dx = -12; dx <= 12; dx += 1) {
            const int left = r.pixel(r.centre + QPointF(dx - 1, dy)).alpha();
            const int here = r.pixel(r.centre + QPointF(dx, dy)).alpha();
            const int right = r.pixel(r.centre + QPointF(dx + 1, dy)).alpha();
            EXPECT_LE(std::abs(2 * here - left - right), 3) << dx << "," << dy;
        }
    }
}

TEST(RingPainter, DrawsSharplyOnADenseScreen)
{
    const Rendered r(lookAt(0.25), 2.0);
    EXPECT_EQ(r.image.width(), 2 * int(std::ceil(240 + 6 + 2 * ring::shadowMargin(lookAt(0.25)))));
    EXPECT_TRUE(isModeColour(r.at(45, 120)));
    EXPECT_TRUE(isTrackOnly(r.at(135, 120)));
}

// The shadow's gradients keep every stop: Qt drops one past the end with a warning, which the
// window would print at every tick of a running period.
TEST(RingPainter, TheShadowKeepsEveryGradientStop)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings.append(text);
    });
    // The window's sizes, with their line widths, at a few points of a period.
    for (const auto& [diameter, lineWidth] : {std::pair{240.0, 6.0}, {336.0, 7.2}, {392.0, 8.4}})
        for (double progress : {0.001, 0.2, 0.5, 0.999})
            ring::render(lookAt(progress, diameter, lineWidth));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// The largest difference of one premultiplied channel between two images of the same size: how
// far apart they show over any background.
int largestDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const uchar*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const uchar*>(y.constScanLine(row));
        for (int i = 0; i < 4 * x.width(); ++i)
            largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

// A period's ticks move only the arc's end: the renderer repaints the band around it, and what
// it shows is the ring drawn whole. Near the full circle, where the caps' shadows meet, and for
// any other change, it draws the whole ring.
TEST(RingPainter, ATickRepaintsOnlyAroundTheEndAndShowsTheWholeRing)
{
    struct Case {
        double diameter, lineWidth, dpr;
    };
    for (const Case& c : {Case{240, 6, 1}, Case{336, 7.2, 1}, Case{336, 7.2, 2}}) {
        SCOPED_TRACE(c.diameter * c.dpr);
        ring::Renderer renderer;
        const auto step = [&](double progress, bool partial, QColor color = focusColor) {
            ring::RingLook look = lookAt(progress, c.diameter, c.lineWidth);
            look.color = color;
            const QImage image = renderer.render(look, c.dpr);
            EXPECT_EQ(renderer.lastWasPartial(), partial) << progress;
            EXPECT_LE(largestDifference(image, ring::render(look, c.dpr)), 0) << progress;
        };
        // Two images take turns, so a whole drawing is followed by another for the second.
        step(0.2, false);
        step(0.2 + 1 / 1500.0, false);
        for (int tick = 2; tick <= 6; ++tick)
            step(0.2 + tick / 1500.0, true);
        step(0.004, true); // a new period: the band reaches back over twelve
        step(0.6, true);
        const QColor other = MainRules::modeColor(TimerMode::longBreak);
        step(0.6, false, other);
        step(0.601, false, other);
        step(0.602, true, other);
        step(0.999, false); // the end's shadow meets the start's
        step(1, false);
        step(0.3, false);
        step(0.3005, false);
        step(0.301, true);
    }
}

TEST(RingPainter, ARingTooSmallToDrawGivesNoImage)
{
    EXPECT_TRUE(ring::render(lookAt(0.5, 0)).isNull());
    EXPECT_TRUE(ring::render(lookAt(0.5, 6, 6)).isNull());
    EXPECT_TRUE(ring::render(lookAt(0.5, NAN)).isNull());
    EXPECT_FALSE(ring::render(lookAt(0.5, 20, 6)).isNull());
}

// The item in a window drawn by the software renderer, or with VORELA_TEST_GRAPHICS=opengl
// by OpenGL, whose nodes differ.
class TimerRingTest : public ::testing::Test {
protected:
    TimerRingTest()
    {
        QQuickWindow::setGraphicsApi(qEnvironmentVariable("VORELA_TEST_GRAPHICS") == u"opengl"
                                         ? QSGRendererInterface::OpenGL
                                         : QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 400);
        window->setColor(Qt::black);
        ring = new TimerRing(window->contentItem());
        ring->setPosition(QPointF(50, 80));
        ring->setSize(QSizeF(300, 240));
        ring->setColor(focusColor);
        window->show();
    }

    QImage frame() { return window->grabWindow().convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<QQuickWindow> window;
    TimerRing* ring = nullptr;
};

TEST_F(TimerRingTest, TheDiameterIsTheSmallerSideAndTheRingIsCentred)
{
    EXPECT_EQ(ring->diameter(), 240);
    EXPECT_DOUBLE_EQ(ring->arcLength(), std::numbers::pi * 240);
    ring->setProgress(1);
    const QImage image = frame();
    // The top and bottom of the line at the centre column, the sides at the centre row.
    EXPECT_TRUE(isModeColour(image.pixelColor(200, 80)));
    EXPECT_TRUE(isModeColour(image.pixelColor(200, 80 + 239)));
    EXPECT_TRUE(isModeColour(image.pixelColor(50 + 30, 200)));
    EXPECT_TRUE(isModeColour(image.pixelColor(50 + 30 + 239, 200)));
    EXPECT_FALSE(isModeColour(image.pixelColor(50 + 10, 200)));
}

TEST_F(TimerRingTest, ShrinksWithItsItemInsteadOfBeingCutOff)
{
    QSignalSpy diameters(ring, &TimerRing::diameterChanged);
    QSignalSpy lengths(ring, &TimerRing::arcLengthChanged);
    ring->setProgress(1);
    ring->setSize(QSizeF(300, 160));
    EXPECT_EQ(ring->diameter(), 160);
    EXPECT_EQ(diameters.count(), 1);
    EXPECT_EQ(lengths.count(), 1);
    const QImage image = frame();
    EXPECT_TRUE(isModeColour(image.pixelColor(200, 80)));
    EXPECT_TRUE(isModeColour(image.pixelColor(200, 80 + 159)));
    EXPECT_TRUE(isModeColour(image.pixelColor(200 - 80, 160)));
}

TEST_F(TimerRingTest, DrawsAgainOnlyWhenWhatItShowsChanges)
{
    ring->setProgress(0.3);
    frame();
    const int drawn = ring->renderCount();
    frame();
    ring->setProgress(0.3);
    ring->setPosition(QPointF(40, 70));
    frame();
    EXPECT_EQ(ring->renderCount(), drawn);

    ring->setProgress(0.3 + 1.0 / 1500);
    frame();
    EXPECT_EQ(ring->renderCount(), drawn + 1);
    ring->setColor(MainRules::modeColor(TimerMode::longBreak));
    frame();
    EXPECT_EQ(ring->renderCount(), drawn + 2);
    ring->setLineWidth(9);
    frame();
    EXPECT_EQ(ring->renderCount(), drawn + 3);
}

// A stopped timer's ring (no arc) keeps no image beside its tiles' textures; a running one keeps
// those its next tick repaints in part.
TEST_F(TimerRingTest, ARingWithNoArcKeepsOnlyItsTiles)
{
    // The top of the line: the track alone at rest, the arc's start while running.
    const QImage rest = frame();
    EXPECT_FALSE(ring->holdsImages());
    EXPECT_NE(rest.pixelColor(200, 80), QColor(Qt::black));
    EXPECT_FALSE(isModeColour(rest.pixelColor(200, 80)));
    ring->setProgress(0.3);
    EXPECT_TRUE(isModeColour(frame().pixelColor(200, 80)));
    EXPECT_TRUE(ring->holdsImages());
    ring->setProgress(0);
    EXPECT_EQ(frame(), rest);
    EXPECT_FALSE(ring->holdsImages());
}

// A ring moved tick by tick, and back, and by jumps, shows what a ring drawn afresh at each
// progress shows: the tiles it leaves alone at a tick are those the tick did not change.
TEST_F(TimerRingTest, ATickRedrawsLikeAFreshRing)
{
    const double tick = 1.0 / 1500;
    for (const double progress : {0.3, 0.3 + tick, 0.3 + 2 * tick, 0.3 + 3 * tick, 0.3 + 2 * tick, 0.0, 0.3 + 3 * tick,
                                  0.2499, 0.25, 0.2501, 0.999, 1.0, 0.5, 0.5 + tick}) {
        SCOPED_TRACE(progress);
        ring->setProgress(progress);
        auto* fresh = new TimerRing(window->contentItem());
        fresh->setPosition(ring->position() + QPointF(400, 0));
        fresh->setSize(ring->size());
        fresh->setColor(ring->color());
        fresh->setProgress(progress);
        const QImage image = frame();
        delete fresh;
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                differing += image.pixel(x, y) != image.pixel(x + 400, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
