#pragma once

#include "shell/AppNavigationManager.h"
#include "engine/AppModeManager.h"
#include "engine/StatsManager.h" // the operations take them from QML, which needs the complete types
#include "model/Enums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorela {

// What the settings screen's shell decides beside its layout: the sidebar's width, where Back
// goes, and the check of the achievements list shortly after the screen comes on view.
class SettingsShellRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double minimumSidebarWidth = 280;
    static constexpr double sidebarShare = 0.28;
    static constexpr double achievementsCheckDelay = 0.1;

    static SettingsShellRules* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // The larger of 280 and 0.28 of the screen's width; 280 when that is not a number.
    Q_INVOKABLE static double sidebarWidth(double screenWidth);

    // The clock page in clock mode, else the focus page.
    Q_INVOKABLE static vorela::AppPage backPage(vorela::AppMode mode);
    // Leaves the settings screen for the page of the current app mode, animated.
    Q_INVOKABLE static void navigateBack(vorela::AppNavigationManager* navigationManager,
                                         vorela::AppModeManager* appModeManager);

    // A tenth of a second from now, reloads the achievements if the list is still empty. The
    // task belongs to the statistics manager, not to the screen: it runs even when the screen
    // has gone by then, and is dropped only with the statistics manager.
    Q_INVOKABLE static void scheduleAchievementsCheck(vorela::StatsManager* statsManager);
    // The check itself.
    static void checkAchievements(StatsManager& statsManager);

private:
    explicit SettingsShellRules(QObject* parent = nullptr);
};

} // namespace vorela
