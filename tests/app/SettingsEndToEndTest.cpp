// Drives the settings screen of the real program with the pointer and the keyboard, and looks
// at what it keeps. The controls are found in a model of the window (WindowModel: the same QML,
// in this process, offscreen, at the same size); every click goes to both, and the program's
// window is expected to look as the model's does where it matters.
#include "EndToEnd.h"
#include "WindowModel.h"

#include "app/VorelaTimerApp.h"
#include "engine/GreetingManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "services/NotificationService.h"

#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <functional>
#include <optional>

using vorela::testing::EndToEndTest;
using vorela::testing::findNear;
using vorela::testing::findPrimaryControl;
using vorela::testing::looksAlike;
using vorela::testing::stop;
using vorela::testing::waitFor;
using vorela::testing::WindowModel;

namespace {

class SettingsEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override { startServer({"xdotool", "import", "sqlite3"}); }

    // Turns the wheel over the settings pane `clicks` times, down (or up when negative).
    void wheel(const QString& window, WindowModel& model, int clicks)
    {
        const QPoint over = model.rect({QStringLiteral("detail")}).center();
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                        QString::number(over.x()), QString::number(over.y()),
                                        QStringLiteral("click"), QStringLiteral("--repeat"),
                                        QString::number(std::abs(clicks)), QStringLiteral("--delay"),
                                        QStringLiteral("20"), clicks > 0 ? QStringLiteral("5") : QStringLiteral("4")});
    }

    QQuickItem* page(WindowModel& model)
    {
        QQuickItem* pages = model.find({QStringLiteral("pageLoader")});
        return pages ? pages->property("item").value<QQuickItem*>() : nullptr;
    }

    // Brings the row at `path` into view in both windows. The model's pane is set with the row a
    // third of the way down; the program's is turned by the wheel from its end, a click at a time,
    // until the row shows. How far below the model's the row stands in the program's window.
    std::optional<int> bringIntoView(const QString& window, WindowModel& model, const QStringList& path)
    {
        const QRect pane = model.rect({QStringLiteral("detail")});
        model.scrollBy(page(model), model.rect(path).top() - pane.top() - pane.height() / 3);
        const QRect row = model.rect(path);
        if (!pane.contains(row))
            return std::nullopt;
        const QImage expected = model.grab();
        wheel(window, model, 40);
        QImage now;
        for (int step = 0; step < 15; ++step) {
            // The pane glides on after each turn of the wheel: a place read before it stops is
            // one it is about to leave.
            now = settledCapture(window, pane, 3000);
            if (const std::optional<int> shift = findShift(now, expected, row, pane))
                return shift;
            wheel(window, model, -1);
        }
        keepPictures(path.join(QLatin1Char('/')), now, pane, expected, pane);
        return std::nullopt;
    }

    // Where in `pane` the picture shows what `expected` shows in `rect`, up or down: the shift.
    static std::optional<int> findShift(const QImage& now, const QImage& expected, const QRect& rect, const QRect& pane)
    {
        for (int shift = pane.top() - rect.top(); shift <= pane.bottom() - rect.bottom(); ++shift)
            if (looksAlike(now, rect.translated(0, shift), expected, rect))
                return shift;
        return std::nullopt;
    }

    // The model's timer face as it stands: its picture, where its time is and where its play button.
    struct Face {
        QImage image;
        QRect time;
        QRect play;
    };
    static Face face(WindowModel& model)
    {
        return {model.grab(), model.rect({QStringLiteral("timeText")}), model.rect({QStringLiteral("playPauseButton")})};
    }

    // Waits until the time on the program's timer face looks as on the model's `expected`. The
    // column above the face may stand elsewhere in the two windows (the quote shown is chosen at
    // random), so the two are matched by their play buttons.
    bool waitForFace(const QString& window, const Face& expected, int timeoutMs = 5000)
    {
        return waitFor(
            [&] {
                const QImage now = capture(window);
                const std::optional<QPoint> play = findPrimaryControl(now, expected.play.width());
                // Both centres found the same way: a pixel's difference in rounding fails the match.
                const std::optional<QPoint> expectedPlay = findPrimaryControl(expected.image, expected.play.width());
                return play && expectedPlay
                       && findNear(now, expected.time.translated(0, play->y() - expectedPlay->y()), expected.image,
                                   expected.time)
                              .has_value();
            },
            timeoutMs);
    }

    // Lets the model's own timers run until `condition` holds.
    static bool settleUntil(WindowModel& model, const std::function<bool()>& condition, int timeoutMs)
    {
        return waitFor(
            [&] {
                model.settle(100);
                return condition();
            },
            timeoutMs);
    }

    // One value the program's history answers, by `query`.
    QString fromHistory(const QString& query) const
    {
        const QString database = QDir(folders.dataHome()).filePath(QStringLiteral("VorelaTimer/vorela_timer.sqlite"));
        return run(QStringLiteral("sqlite3"), {database, query}).trimmed();
    }

    // A stored preference's value as the defaults file writes it.
    QJsonValue stored(const QString& key) const { return storedPreferences().value(key).toObject().value(u"value"); }

    // The stored timer configuration's focus duration, in seconds.
    std::optional<double> storedFocusSeconds() const
    {
        const QByteArray bytes = QByteArray::fromBase64(stored(QStringLiteral("sessionConfiguration")).toString().toLatin1());
        const QJsonValue seconds = QJsonDocument::fromJson(bytes).object().value(u"focusDuration");
        return seconds.isDouble() ? std::optional<double>(seconds.toDouble()) : std::nullopt;
    }
};

// Open settings by the gear, set focus to 30 by its preset, Back: the timer reads 30:00; turn
// "In-App Banners" off; restart the program: both changes are kept.
TEST_F(SettingsEndToEndTest, ADurationPresetAndTheBannerSwitchOutliveARestart)
{
    launch(app);
    QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    WindowModel model;
    ASSERT_EQ(model.size(), QSize(1200, 850));
    const Face at25 = face(model);
    ASSERT_FALSE(at25.time.isEmpty() || at25.play.isEmpty());
    ASSERT_TRUE(waitForFace(window, at25, 15000)) << "the window does not show the timer's face";

    // The gear opens the settings screen on its timer page.
    const QRect gearButton = model.rect({QStringLiteral("settingsButton")});
    const QPoint gear = press(window, model, {QStringLiteral("settingsButton")}).value_or(gearButton.center());
    const QRect sidebar = model.rect({QStringLiteral("sidebar")});
    const QImage settings = model.grab();
    ASSERT_TRUE(waitForLook(window, settings, sidebar, QStringLiteral("sidebar"))) << "no settings screen";

    // The focus duration's preset of 30 minutes.
    press(window, model, {QStringLiteral("focusPicker"), QStringLiteral("expandButton")});
    const QRect presets = model.rect({QStringLiteral("focusPicker"), QStringLiteral("presetGrid")});
    ASSERT_TRUE(waitForLook(window, model.grab(), presets, QStringLiteral("presets"))) << "the focus duration did not open";
    press(window, model, {QStringLiteral("focusPicker"), QStringLiteral("preset30")});
    ASSERT_TRUE(waitForOutput(QStringLiteral("💾 Timer configuration persisted"), 5000)) << output().toStdString();
    EXPECT_EQ(model.app().timerManager().formattedTime(), QStringLiteral("30:00"));

    // Back: the timer reads 30:00, as the model's does.
    press(window, model, {QStringLiteral("backButton")});
    const Face at30 = face(model);
    ASSERT_FALSE(looksAlike(at25.image, at30.image, at30.time)) << "the model's time did not change";
    EXPECT_TRUE(waitForFace(window, at30)) << "the window's timer does not read 30:00";

    // In-App Banners, on the sounds page, near its end.
    press(window, model, {QStringLiteral("settingsButton")});
    ASSERT_TRUE(waitForLook(window, model.grab(), sidebar, QStringLiteral("sidebar")));
    const QRect soundsRow = model.rect({QStringLiteral("row.sounds")});
    const QPoint sounds = press(window, model, {QStringLiteral("row.sounds")}).value_or(soundsRow.center());
    const QStringList bannersRow{QStringLiteral("inAppBannersToggle")};
    const std::optional<int> shift = bringIntoView(window, model, bannersRow);
    ASSERT_TRUE(shift.has_value()) << "the In-App Banners row does not show";
    const QRect row = model.rect(bannersRow);
    const QPoint toggle = model.rect({QStringLiteral("inAppBannersToggle"), QStringLiteral("switch")}).center();
    ASSERT_TRUE(click(window, toggle + QPoint(0, *shift)));
    model.click(toggle);
    EXPECT_FALSE(model.app().notificationService().enableInAppBanners());
    const QImage bannersOff = model.grab();
    EXPECT_TRUE(waitForPlace(window, row.translated(0, *shift), bannersOff, row, QStringLiteral("banners row")).has_value())
        << "the switch did not turn off";
    EXPECT_TRUE(waitFor([&] { return stored(QStringLiteral("notification_banners")) == QJsonValue(false); }, 5000));
    EXPECT_EQ(storedFocusSeconds(), 1800.0);

    // A restart: the timer still reads 30:00 and the switch is still off.
    stop(app);
    launch(app);
    window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window after the restart:\n" << errorOutput(2).toStdString();
    EXPECT_TRUE(waitForFace(window, at30, 15000)) << "the timer lost its 30 minutes";
    ASSERT_TRUE(clickWhenShown(window, at30.image, gearButton, gear, QStringLiteral("gear")).has_value());
    ASSERT_TRUE(waitForLook(window, settings, sidebar, QStringLiteral("sidebar")));
    ASSERT_TRUE(clickWhenShown(window, settings, soundsRow, sounds, QStringLiteral("sounds row")).has_value());
    // The row is found by its picture with the switch off; its switch is then compared alone.
    const std::optional<int> again = bringIntoView(window, model, bannersRow);
    ASSERT_TRUE(again.has_value()) << "the In-App Banners row does not show, or shows the banners on";
    const QRect switchPlace = model.rect({QStringLiteral("inAppBannersToggle"), QStringLiteral("switch")});
    EXPECT_TRUE(
        waitForPlace(window, switchPlace.translated(0, *again), bannersOff, switchPlace, QStringLiteral("banners switch"))
            .has_value())
        << "the banners are on again";
    EXPECT_EQ(stored(QStringLiteral("notification_banners")), QJsonValue(false));
    EXPECT_EQ(storedFocusSeconds(), 1800.0);
}

// A focus period of one minute, set by the timer page's slider, runs to its end: the statistics
// page counts it and shows "First Focus" unlocked. A name saved on the profile page: the clock's
// greeting names it.
TEST_F(SettingsEndToEndTest, ACompletedPeriodShowsInTheStatisticsAndTheGreetingNamesTheUser)
{
    launch(app);
    const QString window = waitForFullWindow();
    ASSERT_FALSE(window.isEmpty()) << "no full window; the program said:\n" << errorOutput(1).toStdString();
    WindowModel model;
    ASSERT_EQ(model.size(), QSize(1200, 850));
    ASSERT_TRUE(waitForFace(window, face(model), 15000)) << "the window does not show the timer's face";

    // The slider's far left: one minute.
    press(window, model, {QStringLiteral("settingsButton")});
    const QRect sidebar = model.rect({QStringLiteral("sidebar")});
    ASSERT_TRUE(waitForLook(window, model.grab(), sidebar, QStringLiteral("sidebar"))) << "no settings screen";
    press(window, model, {QStringLiteral("focusPicker"), QStringLiteral("expandButton")});
    const QRect slider = model.rect({QStringLiteral("focusPicker"), QStringLiteral("slider")});
    ASSERT_TRUE(waitForLook(window, model.grab(), slider, QStringLiteral("slider"))) << "the focus duration did not open";
    const QPoint farLeft(slider.left() + 1, slider.center().y());
    ASSERT_TRUE(click(window, farLeft));
    model.click(farLeft);
    ASSERT_EQ(model.app().timerManager().focusDurationSeconds(), 60);
    ASSERT_TRUE(waitForOutput(QStringLiteral("💾 Timer configuration persisted"), 5000)) << output().toStdString();
    EXPECT_EQ(storedFocusSeconds(), 60.0);

    // Back, and play: the minute runs out in both.
    press(window, model, {QStringLiteral("backButton")});
    const Face oneMinute = face(model);
    ASSERT_TRUE(waitForFace(window, oneMinute)) << "the window's timer does not read 01:00";
    // The play button stands where the column above it puts it, which the quote decides: it is
    // found by its disc in each window.
    const std::optional<QPoint> play = findPrimaryControl(settledCapture(window), oneMinute.play.width());
    ASSERT_TRUE(play.has_value()) << "no play button in the window";
    ASSERT_TRUE(click(window, *play));
    model.click(oneMinute.play.center());
    // The model's timer counts its ticks, so its events are let run all the while.
    ASSERT_TRUE(settleUntil(model, [&] { return model.app().timerManager().sessionsCompleted() == 1; }, 90000));
    ASSERT_TRUE(waitForOutput(QStringLiteral("✅ Timer completed: FOCUS"), 20000)) << output().toStdString();
    EXPECT_EQ(fromHistory(QStringLiteral("SELECT count(*) FROM focus_sessions WHERE completed = 1")), QStringLiteral("1"));
    EXPECT_TRUE(waitFor(
        [&] {
            return fromHistory(QStringLiteral("SELECT unlocked FROM achievements WHERE title = 'First Focus'"))
                   == QStringLiteral("1");
        },
        10000));

    // The statistics page: the overview counts the session; the first badge is unlocked.
    press(window, model, {QStringLiteral("settingsButton")});
    press(window, model, {QStringLiteral("row.stats")});
    ASSERT_TRUE(settleUntil(model, [&] { return model.app().statsManager().summary().totalSessions == 1; }, 10000));
    const QRect overview = model.rect({QStringLiteral("overviewCard")});
    // The period's banners come and go at the same pace in both windows.
    ASSERT_TRUE(settleUntil(model, [&] { return !model.app().notificationService().showingBanner(); }, 30000));
    EXPECT_TRUE(waitForLook(window, model.grab(), overview, QStringLiteral("overview"), 15000))
        << "the overview does not show the session";
    const std::optional<int> badgeShift = bringIntoView(window, model, {QStringLiteral("achievementBadge")});
    ASSERT_TRUE(badgeShift.has_value()) << "the first badge does not show, or shows locked";

    // A name on the profile page; back to the clock.
    press(window, model, {QStringLiteral("row.profile")});
    press(window, model, {QStringLiteral("profileCard"), QStringLiteral("editButton")});
    ASSERT_TRUE(waitForLook(window, model.grab(), model.rect({QStringLiteral("nameField")}), QStringLiteral("name field")))
        << "the profile's editor did not open";
    press(window, model, {QStringLiteral("nameField")});
    // No window manager gives the window the keyboard: it is handed over first.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                                    QStringLiteral("Ana")});
    model.type(QStringLiteral("Ana"));
    EXPECT_TRUE(waitForLook(window, model.grab(), model.rect({QStringLiteral("nameField")}), QStringLiteral("name field")))
        << "the name field does not read Ana";
    press(window, model, {QStringLiteral("saveButton")});
    EXPECT_TRUE(waitFor([&] { return stored(QStringLiteral("userName")) == QJsonValue(QStringLiteral("Ana")); }, 5000));
    press(window, model, {QStringLiteral("backButton")});
    press(window, model, {QStringLiteral("clockModeButton")});

    // The greeting is picked at random from a table: the model's is drawn afresh until it is the
    // one the program shows. Each of the model's names the user.
    const QRect greeting = model.rect({QStringLiteral("greetingText")});
    ASSERT_FALSE(greeting.isEmpty());
    bool named = false;
    for (int attempt = 0; attempt < 80 && !named; ++attempt) {
        model.app().greetingManager().updateGreeting(true);
        model.settle();
        ASSERT_TRUE(model.app().greetingManager().currentGreeting().contains(QStringLiteral("Ana")));
        named = findNear(capture(window), greeting, model.grab(), greeting, 2, 30).has_value();
    }
    EXPECT_TRUE(named) << "the window's greeting is none of those that name Ana";
}

} // namespace
