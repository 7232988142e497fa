#include "engine/AppModeManager.h"

#include "model/StoredPreference.h"
#include "platform/UserDefaults.h"

namespace vorela {

namespace {
const QString kAppModeKey = QStringLiteral("appMode");
}

AppModeManager::AppModeManager(QObject* parent)
    : QObject(parent)
{
    // Only the exact text "clock" means clock; anything else, or nothing, is the timer.
    m_currentMode = storedChoice(kAppModeKey, AppMode::pomodoro);
}

void AppModeManager::setCurrentMode(AppMode mode)
{
    if (!isCase(mode))
        return;
    m_currentMode = mode;
    saveMode();
    emit currentModeChanged();
}

void AppModeManager::saveMode()
{
    UserDefaults::standard().setString(kAppModeKey, storedName(m_currentMode));
}

} // namespace vorela
