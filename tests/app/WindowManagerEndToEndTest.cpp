// The window under a real window manager, worked with the pointer: a drag on the background
// moves the window (the full layout and the compact panel) by the drag, while presses and drags
// on controls work the controls and leave the window where it is. The controls are found in a
// model of the window (WindowModel), as in the settings' tests.
#include "EndToEnd.h"
#include "WindowModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QQuickItem>
#include <QStandardPaths>

#include <cstdlib>
#include <optional>

using vorela::testing::EndToEndTest;
using vorela::testing::scaled;
using vorela::testing::stop;
using vorela::testing::waitFor;
using vorela::testing::WindowModel;

namespace {

class WindowManagerEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override { startServer({"xdotool", "import"}); }

    // Waits until the window's top-left corner on the screen is `expected`, give or take a pixel.
    bool waitForPosition(const QString& window, QPoint expected, int timeoutMs = 5000) const
    {
        return waitFor([&] { return (geometry(window).topLeft() - expected).manhattanLength() <= 1; }, timeoutMs);
    }

    std::optional<qint64> storedVolume() const
    {
        // Integers are kept as text: {"type": "integer", "value": "70"}.
        bool ok = false;
        const qint64 volume =
            storedPreferences().value(u"soundVolume").toObject().value(u"value").toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(volume) : std::nullopt;
    }

    // The window's frame on the screen: its content's place as the X server has it, widened by
    // the decorations that the window manager reports. An empty rectangle when unknown.
    QRect frame(const QString& window) const
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const auto field = [&](const QString& name) {
            for (const QString& line : info.split(QLatin1Char('\n')))
                if (line.trimmed().startsWith(name))
                    return line.section(QLatin1Char(':'), 1).trimmed().toInt();
            return 0;
        };
        const QRect content(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
                            field(QStringLiteral("Width")), field(QStringLiteral("Height")));
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; none for a frameless window.
        const QStringList extents = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                                  QStringLiteral("_NET_FRAME_EXTENTS")})
                                        .section(QLatin1Char('='), 1)
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (content.isEmpty())
            return QRect();
        if (extents.size() != 4)
            return content;
        return content.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                                extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    }

    // Whether the window's frame stands in the middle of the 1920 x 1080 screen, to a pixel.
    bool waitForCentredFrame(const QString& window, QSize content) const
    {
        return waitFor(
            [&] {
                const QRect f = frame(window);
                const QPoint offCentre = f.center() - QRect(0, 0, 1920, 1080).center();
                return !f.isEmpty() && f.size() != content && std::abs(offCentre.x()) <= 1
                       && std::abs(offCentre.y()) <= 1;
            },
            5000);
    }

    // Whether the compact panel, frameless, stands in the middle of the screen.
    bool waitForCentredPanel(const QString& window) const
    {
        const QRect centred(QPoint((1920 - 450) / 2, (1080 - 280) / 2), QSize(450, 280));
        return waitFor([&] { return frame(window) == centred; }, 5000);
    }

    // A place in the full layout where no control is: the left margin, half-way down.
    static constexpr QPoint fullBackground{30, 425};
};

// The settings' sidebar row opens its page on a long click, and the volume slider's thumb follows
// a drag, while the window stays where it is.
TEST_F(WindowManagerEndToEndTest, ALongClickOpensAPageAndTheVolumeThumbDragsWithTheWindowStill)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    // The window manager's decorations arrive after the window shows, and the window is centred again.
    ASSERT_TRUE(waitForCentredFrame(window, QSize(1200, 850))) << "the window did not settle in the middle";
    WindowModel model;
    ASSERT_TRUE(press(window, model, {QStringLiteral("settingsButton")}).has_value()) << "the gear does not show";
    const QImage settings = model.grab();
    ASSERT_TRUE(waitForLook(window, settings, model.rect({QStringLiteral("sidebar")}), QStringLiteral("sidebar")))
        << "no settings screen";
    const QPoint place = geometry(window).topLeft();

    const QStringList soundsRow{QStringLiteral("row.sounds")};
    const std::optional<QPoint> row = model.centre(soundsRow);
    ASSERT_TRUE(row.has_value());
    ASSERT_TRUE(pressAndHold(window, *row, 0.3));
    model.click(*row);
    const QStringList slider{QStringLiteral("volumeSlider")};
    ASSERT_TRUE(waitForLook(window, model.grab(), model.rect(slider), QStringLiteral("volume slider")))
        << "the long click did not open the sounds page";
    EXPECT_EQ(geometry(window).topLeft(), place) << "the long click moved the window";

    ASSERT_EQ(storedVolume().value_or(70), 70);
    const std::optional<QPoint> thumb = model.centre({QStringLiteral("volumeSlider"), QStringLiteral("thumb")});
    ASSERT_TRUE(thumb.has_value());
    ASSERT_TRUE(drag(window, *thumb, QPoint(-200, 0)));
    // 200 of the track's pixels, about 600 at this size, are a third of the range.
    EXPECT_TRUE(waitFor([&] { return storedVolume().value_or(70) < 55; }, 5000))
        << "the volume is " << storedVolume().value_or(-1);
    EXPECT_EQ(geometry(window).topLeft(), place) << "the drag on the thumb moved the window";
}

// A quick click on the background leaves nothing following the pointer, and a drag there
// moves the window by the drag.
TEST_F(WindowManagerEndToEndTest, ADragOnTheBackgroundMovesTheWindowAndAClickDoesNot)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    // The window manager's decorations arrive after the window shows, and the window is centred again.
    ASSERT_TRUE(waitForCentredFrame(window, QSize(1200, 850))) << "the window did not settle in the middle";
    ASSERT_TRUE(waitFor([&] { return !settledCapture(window).isNull(); }, 10000));
    const QPoint place = geometry(window).topLeft();

    ASSERT_TRUE(click(window, fullBackground));
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                    QStringLiteral("150"), QStringLiteral("90")});
    // A move left hanging by the click would take the window along with the pointer, and the
    // drag below would start from elsewhere.
    ASSERT_TRUE(drag(window, fullBackground, QPoint(120, 80)));
    EXPECT_TRUE(waitForPosition(window, place + QPoint(120, 80)))
        << "the window is at " << geometry(window).x() << ", " << geometry(window).y() << ", not "
        << place.x() + 120 << ", " << place.y() + 80;
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                    QStringLiteral("-200"), QStringLiteral("-100")});
    EXPECT_TRUE(waitForPosition(window, place + QPoint(120, 80))) << "the window followed the pointer after the release";
}

TEST_F(WindowManagerEndToEndTest, ADragOnTheCompactPanelsBackgroundMovesIt)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    // The window manager's decorations arrive after the window shows, and the window is centred again.
    ASSERT_TRUE(waitForCentredFrame(window, QSize(1200, 850))) << "the window did not settle in the middle";
    WindowModel model;
    ASSERT_TRUE(press(window, model, {QStringLiteral("compactButton")}).has_value()) << "the compact button does not show";
    ASSERT_TRUE(waitForCentredPanel(window)) << "no compact panel in the middle of the screen";
    ASSERT_TRUE(waitFor([&] { return !settledCapture(window).isNull(); }, 10000));
    const QPoint place = geometry(window).topLeft();
    // Left of the time, below the expand button.
    ASSERT_TRUE(drag(window, QPoint(40, 140), QPoint(-100, -60)));
    EXPECT_TRUE(waitForPosition(window, place + QPoint(-100, -60)))
        << "the panel is at " << geometry(window).x() << ", " << geometry(window).y();
}

TEST_F(WindowManagerEndToEndTest, CancelClosesTheSoundSheetWithTheWindowStill)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    // The window manager's decorations arrive after the window shows, and the window is centred again.
    ASSERT_TRUE(waitForCentredFrame(window, QSize(1200, 850))) << "the window did not settle in the middle";
    WindowModel model;
    const QImage closed = model.grab();
    ASSERT_TRUE(press(window, model, {QStringLiteral("soundButton")}).has_value()) << "the sound button does not show";
    const QStringList cancel{QStringLiteral("cancelButton")};
    ASSERT_TRUE(waitForLook(window, model.grab(), model.rect(cancel), QStringLiteral("cancel button")))
        << "no sound sheet";
    const QPoint place = geometry(window).topLeft();
    // Held a moment, as a hand clicks.
    const std::optional<QPoint> cancelPoint = model.centre(cancel);
    ASSERT_TRUE(cancelPoint.has_value());
    ASSERT_TRUE(pressAndHold(window, *cancelPoint, 0.2));
    model.click(*cancelPoint);
    // The control bar shows again as it does with no sheet over it.
    EXPECT_TRUE(waitForLook(window, closed, model.rect({QStringLiteral("soundButton")}), QStringLiteral("no sheet")))
        << "the sheet is still open";
    const QQuickItem* layer = model.find({QStringLiteral("soundSheetLayer")});
    EXPECT_TRUE(layer && !layer->isVisible()) << "the model's sheet is still open";
    EXPECT_EQ(geometry(window).topLeft(), place) << "Cancel moved the window";
}

// The window manager draws a title bar and edges around the full window and none around the
// compact panel; each stands in the middle of the screen with what the window manager draws.
TEST_F(WindowManagerEndToEndTest, TheFullWindowIsCentredWithItsDecorations)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    EXPECT_TRUE(waitForCentredFrame(window, QSize(1200, 850)))
        << "the frame is at " << frame(window).x() << ", " << frame(window).y() << ", " << frame(window).width()
        << " x " << frame(window).height();
}

TEST_F(WindowManagerEndToEndTest, TheCompactPanelIsCentredWithoutTheFullWindowsDecorations)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    WindowModel model;
    ASSERT_TRUE(press(window, model, {QStringLiteral("compactButton")}).has_value()) << "the compact button does not show";
    EXPECT_TRUE(waitFor(
        [&] {
            const QRect f = frame(window);
            return f == QRect(QPoint((1920 - 450) / 2, (1080 - 280) / 2), QSize(450, 280));
        },
        5000))
        << "the panel is at " << frame(window).x() << ", " << frame(window).y() << ", " << frame(window).width()
        << " x " << frame(window).height();
}

// A window's alpha channel shows the desktop through only where a compositor draws it; without
// one it would cost the X server a channel it never shows. Each start asks anew.
TEST_F(WindowManagerEndToEndTest, TheWindowHasAnAlphaChannelOnlyWhereACompositorRuns)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
        GTEST_SKIP() << "xcompmgr is not installed";
    const auto depth = [&](const QString& window) {
        for (const QString& line : run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).split(u'\n'))
            if (line.trimmed().startsWith(QStringLiteral("Depth:")))
                return line.section(u':', 1).trimmed().toInt();
        return 0;
    };
    // Qt Quick's software renderer draws into an opaque window wherever it runs.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));

    launch(app);
    QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    EXPECT_EQ(depth(window), 24);
    stop(app);

    QProcess compositor;
    compositor.setProcessEnvironment(environment);
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(scaled(5000)));
    // It names its window in the same request as it takes the screen's selection.
    ASSERT_TRUE(waitFor(
        [&] {
            return run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                .contains(QStringLiteral("\"xcompmgr\""));
        },
        5000))
        << "the compositor did not start";
    launch(app);
    window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(2).toStdString();
    EXPECT_EQ(depth(window), 32);
    stop(app);
    stop(compositor);
}

} // namespace
