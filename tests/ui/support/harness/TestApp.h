#pragma once

#include "shell/AppNavigationManager.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/GreetingManager.h"
#include "engine/QuotesManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "services/AudioService.h"
#include "services/NotificationService.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vorela {
class VorelaTimerApp;
}

namespace vorela::testing {

struct TestAppWorld;

// The application's nine objects for Qt Quick tests, built on the fake world of the C++ tests:
// a fresh temporary home with its defaults file and database, a fake clock at 2026-03-10 10:00
// in Berlin (TZ set to match), the fake scheduler and a manual background queue installed as
// the process's, fake audio players (also the default of any AudioService a view makes for
// itself), a fake notification centre and screen. The objects are made in their order and
// wired as at start-up (VorelaTimerApp::setupDependencies).
//
//   import Vorela.TestHarness
//   function init() { TestApp.reset() }               // a fresh world per case
//   TestApp.timerManager.toggleTimer(); TestApp.advance(3)
//
// Nothing moves by itself: the managers' timers run only in advance(). QML's own timers and
// animations keep real time.
class TestApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Named like ContentView's required properties; null only while reset() or rebuild() swap them.
    Q_PROPERTY(vorela::WindowManager* windowManager READ windowManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::AppNavigationManager* navigationManager READ navigationManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::StatsManager* statsManager READ statsManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::TimerManager* timerManager READ timerManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::AppModeManager* appModeManager READ appModeManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::QuotesManager* quotesManager READ quotesManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::GreetingManager* greetingManager READ greetingManager NOTIFY objectsChanged)
    Q_PROPERTY(vorela::AudioService* audioService READ audioService NOTIFY objectsChanged)
    Q_PROPERTY(vorela::NotificationService* notificationService READ notificationService NOTIFY objectsChanged)

public:
    explicit TestApp(QObject* parent = nullptr);
    ~TestApp() override;

    WindowManager* windowManager() const;
    AppNavigationManager* navigationManager() const;
    StatsManager* statsManager() const;
    TimerManager* timerManager() const;
    AppModeManager* appModeManager() const;
    QuotesManager* quotesManager() const;
    GreetingManager* greetingManager() const;
    AudioService* audioService() const;
    NotificationService* notificationService() const;

    // A new world and new objects; what the last case left behind is gone.
    Q_INVOKABLE void reset();
    // New objects on the same store, database and clock, as at a restart of the program.
    Q_INVOKABLE void rebuild();

    // Virtual time: `seconds` pass in steps of 0.1 s, background work running as it comes.
    Q_INVOKABLE void advance(double seconds);
    // Runs what is due now, background work included; no time passes.
    Q_INVOKABLE void settle();
    Q_INVOKABLE QDateTime now() const;
    // A QML Date, or an ISO text; a text without an offset is Berlin local time. Only the clock
    // moves: nothing due fires until advance().
    Q_INVOKABLE void setNow(const QVariant& moment);

    // The defaults store. storedValue gives undefined for a missing key. setStoredValue keeps
    // the kind of a QML value: a whole number as an integer, a fraction as a double, a text, a
    // flag, a list of texts, a date. Changes reach the objects at the next rebuild().
    Q_INVOKABLE bool hasStoredValue(const QString& key) const;
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    Q_INVOKABLE void setStoredValue(const QString& key, const QVariant& value);
    // QML numbers carry no kind: a whole number stored as a double goes through here.
    Q_INVOKABLE void setStoredDouble(const QString& key, double value);
    Q_INVOKABLE void removeStoredValue(const QString& key);

    // Stores one more achievement (a sessions achievement of target 1, locked or unlocked) and
    // has the statistics manager read the list again, which keeps the store's order by title.
    // For lists longer than the eight built-in ones.
    Q_INVOKABLE void storeAchievement(const QString& title, const QString& icon, bool unlocked);

    // Empties the statistics manager's achievements list, as a failed read leaves it; the
    // database keeps its rows, so a reload brings them back.
    Q_INVOKABLE void emptyAchievementList();

    // Every log line since reset() (or clearLog()), in order.
    Q_INVOKABLE QStringList logLines() const;
    Q_INVOKABLE void clearLog();

    // The fake players' starts, in order: {sound: Model.SoundOption, volume}; and their stops.
    // Every audio service counts, the application's and those the views make.
    Q_INVOKABLE QVariantList audioPlays() const;
    Q_INVOKABLE int audioStops() const;
    // Desktop notifications handed to the fake centre: {title, body, category}.
    Q_INVOKABLE QVariantList systemNotifications() const;
    // Hands the notification service a banner of any type, as its reports do (shown, or queued
    // behind the one shown, on the next turn: settle()). An undefined action text or identifier
    // is absent.
    Q_INVOKABLE void showBanner(vorela::NotificationBannerType type, const QString& title, const QString& message,
                                const QVariant& actionText = QVariant(), const QVariant& actionIdentifier = QVariant());
    // Lets a drag on the background of `window` (a QQuickWindow) move it, as the application's
    // window does.
    Q_INVOKABLE void setMovableByBackground(QObject* window, bool movable);

signals:
    void objectsChanged();

private:
    void build();
    void tearDownObjects();

    std::unique_ptr<TestAppWorld> m_world;
    std::unique_ptr<VorelaTimerApp> m_app;
};

} // namespace vorela::testing
