/*
 * Carries out the main window's actions by passing them on to four managers it is handed but does
 * not own. A banner's identifier is first mapped to an action, which then runs the matching
 * operation; the operations check their manager before using it. The order of calls matters: a
 * mode is set before the timer starts or the mode is saved, and window flags are set before the
 * window is restyled.
 */
#include "MainWindowController.h"

#include "MainRules.h"

namespace vorela {

MainWindowController::MainWindowController(QObject* parent) : QObject(parent) {}

void MainWindowController::setWindowManager(WindowManager* manager)
{
    // Setting the same pointer again emits nothing, so bindings are not re-evaluated. The member
    // is a QPointer and turns null by itself when the manager is destroyed, which is why each
    // operation checks it anew.
    if (m_windowManager == manager)
        return;
    m_windowManager = manager;
    emit windowManagerChanged();
}

void MainWindowController::setNavigationManager(AppNavigationManager* manager)
{
    if (m_navigationManager == manager)
        return;
    m_navigationManager = manager;
    emit navigationManagerChanged();
}

void MainWindowController::setTimerManager(TimerManager* manager)
{
    if (m_timerManager == manager)
        return;
    m_timerManager = manager;
    emit timerManagerChanged();
}

void MainWindowController::setAppModeManager(AppModeManager* manager)
{
    if (m_appModeManager == manager)
        return;
    m_appModeManager = manager;
    emit appModeManagerChanged();
}

MainWindowController::BannerAction MainWindowController::bannerAction(const QString& identifier)
{
    if (identifier == QLatin1String("start_next_session"))
        return BannerAction::startNextSession;
    if (identifier == QLatin1String("start_focus_session"))
        return BannerAction::startFocusSession;
    if (identifier == QLatin1String("view_achievements"))
        return BannerAction::openSettings;
    return BannerAction::none;
}

MainWindowController::BannerAction MainWindowController::handleNotificationAction(const QString& identifier)
{
    const BannerAction action = bannerAction(identifier);
    switch (action) {
    case BannerAction::startNextSession:
        startNextSession();
        break;
    case BannerAction::startFocusSession:
        startFocusSession();
        break;
    case BannerAction::openSettings:
        openSettings();
        break;
    case BannerAction::none:
        break;
    }
    // The mapped action is returned even when its manager is absent and nothing happened.
    return action;
}

TimerMode MainWindowController::nextSessionMode(TimerMode currentMode, qint64 sessionsCompleted)
{
    // The mode passed in is already the upcoming one, so focus here means that a break has just
    // ended.
    if (currentMode == TimerMode::focus)
        return TimerMode::focus;
    // A fixed four, not the configured count: this is the banner's own rule.
    return sessionsCompleted % MainRules::sessionsPerCycle == 0 ? TimerMode::longBreak : TimerMode::shortBreak;
}

void MainWindowController::startNextSession()
{
    if (!m_timerManager)
        return;
    // Mode and count are both read before setMode is called, so the choice rests on the state
    // before the change.
    m_timerManager->setMode(nextSessionMode(m_timerManager->currentMode(), m_timerManager->sessionsCompleted()));
    m_timerManager->startTimer();
}

void MainWindowController::startFocusSession()
{
    // A missing mode manager only skips the change of face; the focus period still starts.
    if (m_appModeManager)
        setAppMode(AppMode::pomodoro);
    if (!m_timerManager)
        return;
    m_timerManager->setMode(TimerMode::focus);
    m_timerManager->startTimer();
}

void MainWindowController::openSettings()
{
    if (m_navigationManager)
        m_navigationManager->navigate(AppPage::settings, true);
}

void MainWindowController::setAppMode(AppMode mode)
{
    if (!m_appModeManager)
        return;
    m_appModeManager->setCurrentMode(mode);
    // Saved after the change, so that the new mode is the one stored.
    m_appModeManager->saveMode();
}

void MainWindowController::toggleWindowFlag(WindowFlag flag)
{
    if (!m_windowManager)
        return;
    switch (flag) {
    case WindowFlag::compact:
        m_windowManager->setIsCompact(!m_windowManager->isCompact());
        break;
    case WindowFlag::alwaysOnTop:
        m_windowManager->setIsAlwaysOnTop(!m_windowManager->isAlwaysOnTop());
        break;
    }
    // Called once the flag has its new value, so the restyling sees the final pair.
    m_windowManager->applyWindowMode();
}

} // namespace vorela
