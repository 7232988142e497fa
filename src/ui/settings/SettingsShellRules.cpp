/*
 * Works out the sidebar width and the Back target of the settings screen, and arranges one late
 * look at the achievements list. The operations are static and keep no state: QML hands in the
 * managers they act on, and a null manager makes the call do nothing.
 */
#include "SettingsShellRules.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace vorela {

SettingsShellRules::SettingsShellRules(QObject* parent)
    : QObject(parent)
{
}

SettingsShellRules* SettingsShellRules::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(jsEngine);
    // Parented to the engine, so it is deleted along with it.
    return new SettingsShellRules(qmlEngine);
}

double SettingsShellRules::sidebarWidth(double screenWidth)
{
    // 1920 gives 537.6; 900 gives 252, which the minimum raises to 280. The two meet at a width of
    // 1000.
    const double share = sidebarShare * screenWidth;
    if (std::isnan(share))
        return minimumSidebarWidth;
    return std::max(minimumSidebarWidth, share);
}

AppPage SettingsShellRules::backPage(AppMode mode)
{
    return mode == AppMode::clock ? AppPage::clock : AppPage::focus;
}

void SettingsShellRules::navigateBack(AppNavigationManager* navigationManager, AppModeManager* appModeManager)
{
    if (!navigationManager || !appModeManager)
        return;
    navigationManager->navigate(backPage(appModeManager->currentMode()), true);
}

void SettingsShellRules::scheduleAchievementsCheck(StatsManager* statsManager)
{
    if (!statsManager)
        return;
    Scheduler::current().postAfter(achievementsCheckDelay, statsManager,
                                   [statsManager] { checkAchievements(*statsManager); });
}

void SettingsShellRules::checkAchievements(StatsManager& statsManager)
{
    // Counted when the task runs, not when it was posted, so a list filled in the meantime is not
    // loaded again.
    if (statsManager.achievements()->count() != 0)
        return;
    Log::line(QStringLiteral("⚠️ Achievements still empty after initialization - triggering reload"));
    statsManager.loadAchievements();
}

} // namespace vorela
