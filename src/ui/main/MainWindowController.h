#pragma once

#include "shell/AppNavigationManager.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/TimerManager.h"
#include "model/Enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The root view's operations: banner actions, the next period, the app mode, the window flags
// and the settings page. ContentView makes one and hands it the managers; an operation whose
// manager is missing does nothing.
class MainWindowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(vorela::WindowManager* windowManager READ windowManager WRITE setWindowManager NOTIFY
                   windowManagerChanged)
    Q_PROPERTY(vorela::AppNavigationManager* navigationManager READ navigationManager WRITE
                   setNavigationManager NOTIFY navigationManagerChanged)
    Q_PROPERTY(vorela::TimerManager* timerManager READ timerManager WRITE setTimerManager NOTIFY
                   timerManagerChanged)
    Q_PROPERTY(vorela::AppModeManager* appModeManager READ appModeManager WRITE setAppModeManager NOTIFY
                   appModeManagerChanged)

public:
    // The window manager's two flags the bar's buttons flip.
    enum class WindowFlag { compact, alwaysOnTop };
    Q_ENUM(WindowFlag)

    // What a banner's action identifier runs; each comes with its own spring in the view.
    enum class BannerAction { none, startNextSession, startFocusSession, openSettings };
    Q_ENUM(BannerAction)

    explicit MainWindowController(QObject* parent = nullptr);

    WindowManager* windowManager() const { return m_windowManager; }
    void setWindowManager(WindowManager* manager);
    AppNavigationManager* navigationManager() const { return m_navigationManager; }
    void setNavigationManager(AppNavigationManager* manager);
    TimerManager* timerManager() const { return m_timerManager; }
    void setTimerManager(TimerManager* manager);
    AppModeManager* appModeManager() const { return m_appModeManager; }
    void setAppModeManager(AppModeManager* manager);

    // The identifier's action, by exact text: "start_next_session", "start_focus_session",
    // "view_achievements"; anything else, the empty text included, is none.
    Q_INVOKABLE static vorela::MainWindowController::BannerAction bannerAction(const QString& identifier);
    // Runs the identifier's action and says which one ran.
    Q_INVOKABLE vorela::MainWindowController::BannerAction handleNotificationAction(const QString& identifier);

    // The period a banner's "start next" begins, given the mode the timer has advanced to: after
    // a focus period a break (long when today's count is a multiple of four, 0 included), after a
    // break a focus period.
    static TimerMode nextSessionMode(TimerMode currentMode, qint64 sessionsCompleted);

    // Begins that period from its full duration; one already running ends as not completed.
    Q_INVOKABLE void startNextSession();
    // Shows the timer face and begins a focus period.
    Q_INVOKABLE void startFocusSession();
    // The settings page, animated.
    Q_INVOKABLE void openSettings();
    // Shows the face and remembers it under "appMode".
    Q_INVOKABLE void setAppMode(vorela::AppMode mode);
    // Flips one flag as one change, then restyles the window for the new pair.
    Q_INVOKABLE void toggleWindowFlag(vorela::MainWindowController::WindowFlag flag);

signals:
    void windowManagerChanged();
    void navigationManagerChanged();
    void timerManagerChanged();
    void appModeManagerChanged();

private:
    QPointer<WindowManager> m_windowManager;
    QPointer<AppNavigationManager> m_navigationManager;
    QPointer<TimerManager> m_timerManager;
    QPointer<AppModeManager> m_appModeManager;
};

} // namespace vorela
