// Drives the real main window as a user does, with the pointer: starts, pauses and skips a
// period with the timer's controls, and switches to the compact panel and back. The buttons
// are found where the layout's sizing formulas put them for the window's size (the compact panel's
// where a model of the window has them); the play
// button's height depends on the column above it, so it is found by its white disc.
#include "EndToEnd.h"
#include "WindowModel.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>

using vorela::testing::EndToEndTest;
using vorela::testing::findPrimaryControl;
using vorela::testing::isWhite;
using vorela::testing::waitFor;
using vorela::testing::WindowModel;

namespace {

double atLeast(double floor, double factor, double extent)
{
    return std::max(floor, factor * extent);
}

// The full layout's buttons in a window of the given content size.
struct FullWindow {
    double w;
    double h;

    explicit FullWindow(QSize size)
        : w(size.width())
        , h(size.height())
    {
    }

    // The timer controls: discs of side S, the primary one in the middle of the window.
    double controlSide() const { return atLeast(56, 0.06, w); }
    double controlSpacing() const { return atLeast(20, 0.025, w); }
    QPoint skipButton(int playY) const { return QPoint(qRound(w / 2 + controlSide() + controlSpacing()), playY); }

    // The control bar: inset by max(40, 0.05 W) at the sides and max(32, 0.04 H) at the bottom;
    // its right group (compact, pin, settings) ends at the bar's right edge.
    QPoint compactButton() const
    {
        const double side = atLeast(44, 0.045, w);
        const double spacing = atLeast(16, 0.02, w);
        const double right = w - atLeast(40, 0.05, w);
        return QPoint(qRound(right - 2 * (side + spacing) - side / 2), qRound(h - atLeast(32, 0.04, h) - side / 2));
    }
};

class MainWindowEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override { startServer({"xdotool", "import"}); }

    // The white texts above the timer controls (the remaining time and the selected mode's
    // label), as a mask: the ring's arc, which also moves as a period runs, is left out.
    QImage face(const QString& window, const FullWindow& layout, int playY)
    {
        const QImage image = capture(window);
        if (image.isNull())
            return image;
        const int top = std::max(0, playY - qRound(layout.controlSide() / 2) - 1);
        QImage mask(image.width(), top, QImage::Format_Grayscale8);
        for (int y = 0; y < top; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = mask.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                out[x] = qRed(pixels[x]) > 235 && qGreen(pixels[x]) > 235 && qBlue(pixels[x]) > 235 ? 255 : 0;
        }
        return mask;
    }

    // Waits until the face stands still for longer than a tick; the face, or a null image when it
    // keeps moving. A tick that came just before a pause may still be drawn after it.
    QImage waitForStill(const QString& window, const FullWindow& layout, int playY)
    {
        QImage before = face(window, layout, playY);
        for (int attempt = 0; attempt < 5; ++attempt) {
            QThread::msleep(vorela::testing::scaled(1300)); // more than a tick: a running time changes within it
            const QImage now = face(window, layout, playY);
            if (!now.isNull() && now == before)
                return now;
            before = now;
        }
        return QImage();
    }

    // Waits until the face differs from `before`; the new face, or a null image.
    QImage waitForChange(const QString& window, const FullWindow& layout, int playY, const QImage& before)
    {
        QImage now;
        waitFor(
            [&] {
                now = face(window, layout, playY);
                return !now.isNull() && now != before;
            },
            5000);
        return now != before ? now : QImage();
    }

    bool waitForSize(const QString& window, QSize size)
    {
        return waitFor([&] { return geometry(window).size() == size; }, 10000);
    }
};

TEST_F(MainWindowEndToEndTest, PlayPauseSkipAndTheCompactPanelByThePointer)
{
    launch(app);
    QString window;
    ASSERT_TRUE(waitFor(
        [&] {
            window = findWindow();
            return !window.isEmpty();
        },
        20000))
        << "no window titled Vorela; the program said:\n" << errorOutput(1).toStdString();
    ASSERT_TRUE(waitForOutput(QStringLiteral("🔒 Minimum size constraint: "), 10000)) << output().toStdString();

    // A fresh start on a 1920 x 1080 screen: the timer's face in a 1200 x 850 window.
    const QSize fullSize(1200, 850);
    ASSERT_TRUE(waitForSize(window, fullSize)) << geometry(window).width() << "x" << geometry(window).height();
    const FullWindow layout(fullSize);
    std::optional<QPoint> play;
    ASSERT_TRUE(waitFor(
        [&] {
            play = findPrimaryControl(settledCapture(window), layout.controlSide());
            return play.has_value();
        },
        15000))
        << "no play button in the window";

    // Play: the period starts and its time counts down, second by second.
    const QImage idle = face(window, layout, play->y());
    ASSERT_TRUE(click(window, *play));
    ASSERT_TRUE(waitForOutput(QStringLiteral("✅ Timer started: FOCUS"), 5000)) << output().toStdString();
    const QImage firstTick = waitForChange(window, layout, play->y(), idle);
    ASSERT_FALSE(firstTick.isNull()) << "the face did not change after play";
    EXPECT_FALSE(waitForChange(window, layout, play->y(), firstTick).isNull()) << "the time did not count on";

    // Pause: the time stands still.
    ASSERT_TRUE(click(window, *play));
    ASSERT_TRUE(waitForOutput(QStringLiteral("✅ Timer paused"), 5000)) << output().toStdString();
    const QImage paused = waitForStill(window, layout, play->y());
    ASSERT_FALSE(paused.isNull()) << "the time moved while paused";

    // Skip: on to the short break, still paused; its time replaces the focus period's.
    ASSERT_TRUE(click(window, layout.skipButton(play->y())));
    ASSERT_TRUE(waitForOutput(QStringLiteral("✅ Timer skipped to SHORT BREAK - REMAINING paused"), 5000))
        << output().toStdString();
    EXPECT_FALSE(waitForChange(window, layout, play->y(), paused).isNull()) << "the face did not change on skip";

    // The compact button: a small frameless panel within the compact limits.
    ASSERT_TRUE(click(window, layout.compactButton()));
    ASSERT_TRUE(waitForOutput(QStringLiteral("📱 COMPACT MODE: 450.0 x 280.0"), 5000)) << output().toStdString();
    ASSERT_TRUE(waitForSize(window, QSize(450, 280)))
        << geometry(window).width() << "x" << geometry(window).height();
    const QRect compact = geometry(window);
    EXPECT_TRUE(compact.width() >= 320 && compact.width() <= 600 && compact.height() >= 200 && compact.height() <= 400);
    EXPECT_TRUE(waitFor([&] { return isFrameless(window); }, 5000));

    // The expand button, once the panel shows it where the model's panel has it: back to the
    // framed full window with its timer face.
    WindowModel model;
    model.click(model.rect({QStringLiteral("compactButton")}).center());
    ASSERT_EQ(model.size(), QSize(450, 280));
    const QRect expand = model.rect({QStringLiteral("expandButton")});
    ASSERT_FALSE(expand.isEmpty());
    ASSERT_TRUE(clickWhenShown(window, model.grab(), expand, expand.center(), QStringLiteral("expand button")).has_value())
        << "the compact panel does not show its expand button";
    ASSERT_TRUE(waitForOutput(QStringLiteral("🖥️ FULL MODE: 1200.0 x 850.0"), 5000)) << output().toStdString();
    ASSERT_TRUE(waitForSize(window, fullSize)) << geometry(window).width() << "x" << geometry(window).height();
    EXPECT_TRUE(waitFor([&] { return !isFrameless(window); }, 5000));
    EXPECT_TRUE(waitFor([&] { return findPrimaryControl(capture(window), layout.controlSide()).has_value(); }, 5000))
        << "no timer face after the panel closed";
}

} // namespace
