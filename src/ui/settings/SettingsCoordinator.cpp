/*
 * Keeps a copy of the preferences for the settings screen and writes changes through to where they
 * live. loadSettings() fills the name and the two numbers from the user-defaults store, and
 * syncFromSettingsManager() fills the switches; until these run, the defaults from the header
 * show. Each update operation sets the mirror, emits its signal and then writes the preference.
 * The mirrors do not follow changes made elsewhere, so they are current only as of the last load,
 * sync or update.
 */
#include "SettingsCoordinator.h"

#include "engine/SettingsManager.h"
#include "engine/StatsManager.h"
#include "model/StoredPreference.h"
#include "platform/UserDefaults.h"

#include <QMetaEnum>

#include <cmath>
#include <limits>

namespace vorela {

namespace {

const QString kUserNameKey = QStringLiteral("userName");
// The sound sheet's model uses the same entry, so the key and its whole-number format must stay
// the same in both.
const QString kSoundVolumeKey = QStringLiteral("soundVolume");
const QString kQuoteIntervalKey = QStringLiteral("quoteRefreshInterval");

UserDefaults& store()
{
    return UserDefaults::standard();
}

// A stored whole number as a double; the fallback when the entry holds no number.
double storedNumber(const QString& key, double fallback)
{
    const std::optional<qint64> whole = storedWholeNumber(key);
    // Tests for presence, not for zero, so a stored volume of 0 stays 0 and does not turn into the
    // default.
    return whole ? double(*whole) : fallback;
}

// Toward zero, held to the stored integer's range so the conversion is always defined.
qint64 truncatedToInteger(double value)
{
    // 2^63 is exact as a double, while the largest qint64 is not, so the test is made against the
    // power of two, one past the largest value.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return std::numeric_limits<qint64>::max();
    // Strictly less, because -2^63 itself still fits.
    if (value < -kTwoTo63)
        return std::numeric_limits<qint64>::min();
    // 69.9 gives 69 and -1.5 gives -1. NaN would slip past both tests above, so callers must
    // reject it first, as the two update operations do.
    return qint64(std::trunc(value));
}

// Gives null without a statistics manager, and callers also allow for a null settings manager.
SettingsManager* settingsOf(StatsManager* statsManager)
{
    return statsManager ? statsManager->settingsManager() : nullptr;
}

} // namespace

SettingsCoordinator::SettingsCoordinator(QObject* parent)
    : QObject(parent)
{
}

void SettingsCoordinator::setSelectedSection(SettingsSection section)
{
    // QML hands over any number; one that names no section would leave the pane empty.
    if (!QMetaEnum::fromType<SettingsSection>().valueToKey(static_cast<int>(section)))
        return;
    // Set and announced even when the section is unchanged; the other setters here do not compare
    // either.
    m_selectedSection = section;
    emit selectedSectionChanged();
}

void SettingsCoordinator::setTempUserName(const QString& name)
{
    m_tempUserName = name;
    emit tempUserNameChanged();
}

void SettingsCoordinator::setEnablePersonalizedQuotes(bool value)
{
    // Sets the mirror alone. The preference is not written here, so a caller that wants it kept
    // must also set it on the settings manager.
    m_enablePersonalizedQuotes = value;
    emit enablePersonalizedQuotesChanged();
}

void SettingsCoordinator::loadSettings()
{
    m_userName = store().stringForKey(kUserNameKey).value_or(QString());
    emit userNameChanged();
    // The edit buffer starts from the stored name, so loading again discards a name typed but not
    // saved.
    m_tempUserName = m_userName;
    emit tempUserNameChanged();
    // Only the mirror is set; a fallback used here is not written to the store.
    m_soundVolume = storedNumber(kSoundVolumeKey, defaultSoundVolume);
    emit soundVolumeChanged();
    m_quoteInterval = storedNumber(kQuoteIntervalKey, defaultQuoteInterval);
    emit quoteIntervalChanged();
}

void SettingsCoordinator::syncFromSettingsManager(StatsManager* statsManager)
{
    // The settings manager is looked up afresh for every value, as the statistics manager owns it.
    const auto copy = [statsManager](bool& mirror, bool (SettingsManager::*read)() const) {
        // Without a settings manager the mirror keeps its value, though the signal after each copy
        // is still emitted.
        if (SettingsManager* settings = settingsOf(statsManager))
            mirror = (settings->*read)();
    };
    copy(m_autoStartTimer, &SettingsManager::autoStartTimer);
    emit autoStartTimerChanged();
    copy(m_soundEnabled, &SettingsManager::soundEnabled);
    emit soundEnabledChanged();
    copy(m_showNotifications, &SettingsManager::showNotifications);
    emit showNotificationsChanged();
    copy(m_showGreetings, &SettingsManager::showGreetings);
    emit showGreetingsChanged();
    copy(m_showQuotes, &SettingsManager::showQuotes);
    emit showQuotesChanged();
    copy(m_enablePersonalizedQuotes, &SettingsManager::enablePersonalizedQuotes);
    emit enablePersonalizedQuotesChanged();
    copy(m_showTimerInMenuBar, &SettingsManager::showTimerInMenuBar);
    emit showTimerInMenuBarChanged();
    copy(m_showNotificationsInMenuBar, &SettingsManager::showNotificationsInMenuBar);
    emit showNotificationsInMenuBarChanged();
    copy(m_showStreakCounter, &SettingsManager::showStreakCounter);
    emit showStreakCounterChanged();
    // Reads showNotifications a second time, on purpose: this brings the statistics page's mirror
    // back in line with the sound page's.
    copy(m_showStatsNotifications, &SettingsManager::showNotifications);
    emit showStatsNotificationsChanged();
}

void SettingsCoordinator::saveUserName()
{
    // Only the saved name is trimmed. After typing "  Ada ", userName is "Ada" while tempUserName
    // keeps its spaces.
    m_userName = m_tempUserName.trimmed();
    emit userNameChanged();
    // A missing entry loads as an empty name, so removing it reads back the same as storing an
    // empty string.
    if (m_userName.isEmpty())
        store().removeObject(kUserNameKey);
    else
        store().setString(kUserNameKey, m_userName);
}

void SettingsCoordinator::updateSoundVolume(double volume)
{
    // Keeps NaN and infinity out of the mirror and away from the integer conversion below.
    if (!std::isfinite(volume))
        return;
    m_soundVolume = volume;
    emit soundVolumeChanged();
    // The mirror and the store can differ by a fraction: 72.6 stays 72.6 on screen, is stored as
    // 72, and shows as 72 after the next loadSettings().
    store().setInteger(kSoundVolumeKey, truncatedToInteger(volume));
}

void SettingsCoordinator::updateQuoteInterval(double minutes)
{
    if (!std::isfinite(minutes))
        return;
    // No range is enforced here; keeping the interval within the slider's 1 to 60 minutes is left
    // to the caller.
    m_quoteInterval = minutes;
    emit quoteIntervalChanged();
    store().setInteger(kQuoteIntervalKey, truncatedToInteger(minutes));
}

// Shared body of the switch operations below. The member pointers name the mirror, its signal and
// the manager's setter; these must belong together, as the compiler cannot tell one bool member or
// setter from another.
void SettingsCoordinator::forwardFlag(bool value, bool SettingsCoordinator::*mirror,
                                      void (SettingsCoordinator::*changed)(),
                                      void (SettingsManager::*setter)(bool), StatsManager* statsManager)
{
    this->*mirror = value;
    // Emitted before the preference is written, so a directly connected handler sees the new
    // mirror but still the old value in the settings manager.
    emit(this->*changed)();
    // Without a settings manager the switch moves on screen but nothing is saved, and a later sync
    // with a manager overwrites the mirror.
    if (SettingsManager* settings = settingsOf(statsManager))
        (settings->*setter)(value);
}

void SettingsCoordinator::updateAutoStartTimer(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_autoStartTimer, &SettingsCoordinator::autoStartTimerChanged,
                &SettingsManager::setAutoStartTimer, statsManager);
}

void SettingsCoordinator::updateSoundEnabled(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_soundEnabled, &SettingsCoordinator::soundEnabledChanged,
                &SettingsManager::setSoundEnabled, statsManager);
}

void SettingsCoordinator::updateShowGreetings(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_showGreetings, &SettingsCoordinator::showGreetingsChanged,
                &SettingsManager::setShowGreetings, statsManager);
}

void SettingsCoordinator::updateShowQuotes(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_showQuotes, &SettingsCoordinator::showQuotesChanged,
                &SettingsManager::setShowQuotes, statsManager);
}

void SettingsCoordinator::updateShowTimerInMenuBar(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_showTimerInMenuBar, &SettingsCoordinator::showTimerInMenuBarChanged,
                &SettingsManager::setShowTimerInMenuBar, statsManager);
}

void SettingsCoordinator::updateShowNotificationsInMenuBar(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_showNotificationsInMenuBar,
                &SettingsCoordinator::showNotificationsInMenuBarChanged,
                &SettingsManager::setShowNotificationsInMenuBar, statsManager);
}

void SettingsCoordinator::updateShowStreakCounter(bool value, StatsManager* statsManager)
{
    forwardFlag(value, &SettingsCoordinator::m_showStreakCounter, &SettingsCoordinator::showStreakCounterChanged,
                &SettingsManager::setShowStreakCounter, statsManager);
}

// The statistics page's switch and the sound page's write the one preference; each sets only its
// own mirror.
void SettingsCoordinator::updateShowStatsNotifications(bool value, StatsManager* statsManager)
{
    // Turning this off writes showNotifications as false, yet m_showNotifications stays true until
    // the next syncFromSettingsManager().
    forwardFlag(value, &SettingsCoordinator::m_showStatsNotifications,
                &SettingsCoordinator::showStatsNotificationsChanged, &SettingsManager::setShowNotifications,
                statsManager);
}

void SettingsCoordinator::updateShowNotifications(bool value, StatsManager* statsManager)
{
    // The same preference as above through the other mirror, so m_showStatsNotifications is left
    // as it was until the next sync.
    forwardFlag(value, &SettingsCoordinator::m_showNotifications, &SettingsCoordinator::showNotificationsChanged,
                &SettingsManager::setShowNotifications, statsManager);
}

} // namespace vorela
