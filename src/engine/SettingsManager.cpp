/*
 * Loads the user preferences into memory and writes changes back to the user-defaults store. The
 * constructor fills the members through the stored... helpers, and from then on the getters answer
 * from memory. A setter updates the member, writes it under the key the constructor reads, then
 * emits its signal, so a handler that calls the getter sees the new value. The key strings tie the
 * two halves together: one spelled differently in a setter would be saved but not found at the
 * next start. Enumerations must pass isCase before they are stored by name.
 */
#include "engine/SettingsManager.h"

#include "model/Records.h"
#include "model/StoredPreference.h"
#include "platform/UserDefaults.h"

namespace vorela {

namespace {

// Fetched for each write instead of being held as a member. Only the setters go through it; the
// constructor reads by way of the stored... helpers.
UserDefaults& store()
{
    return UserDefaults::standard();
}

} // namespace

// Assigns the members directly instead of calling the setters, so loading writes nothing back
// through store() and emits no signals. Where a call takes a second argument, it is the fallback;
// it repeats the member initialiser in the header. Change the two together, since the value
// assigned here wins.
SettingsManager::SettingsManager(QObject* parent)
    : QObject(parent)
{
    m_disableAnimations = storedFlag(QStringLiteral("disableAnimations"), false);
    m_clearMode = storedFlag(QStringLiteral("clearMode"), false);
    m_showShareButton = storedFlag(QStringLiteral("showShareButton"), true);
    m_use24HourFormat = storedFlag(QStringLiteral("use24HourFormat"), false);
    m_showGreetings = storedFlag(QStringLiteral("showGreetings"), true);
    m_showDynamicGreetings = storedFlag(QStringLiteral("showDynamicGreetings"), true);
    m_showQuotes = storedFlag(QStringLiteral("showQuotes"), true);
    m_enablePersonalizedQuotes = storedFlag(QStringLiteral("enablePersonalizedQuotes"), false);
    // The default list applies only if storedChoices returns no value at all. An empty list that
    // comes back as a value is kept; value_or does not turn it into the defaults.
    m_selectedQuoteCategories = storedChoices<QuoteCategory>(QStringLiteral("selectedQuoteCategories"))
                                    .value_or(AppSettings::defaultQuoteCategories());
    m_quoteRefreshInterval = storedWholeNumber(QStringLiteral("quoteRefreshInterval"), 5);
    m_showNotifications = storedFlag(QStringLiteral("showNotifications"), true);
    m_autoStartTimer = storedFlag(QStringLiteral("autoStartTimer"), true);
    m_showStreakCounter = storedFlag(QStringLiteral("showStreakCounter"), true);
    m_showTaskInPicture = storedFlag(QStringLiteral("showTaskInPicture"), false);
    m_soundEnabled = storedFlag(QStringLiteral("soundEnabled"), true);
    m_soundVolume = storedWholeNumber(QStringLiteral("soundVolume"), 70);
    m_selectedSound = storedChoice(QStringLiteral("selectedSound"), SoundOption::sparkle);
    m_displayPeriod = storedChoice(QStringLiteral("displayPeriod"), StatsPeriod::week);
    m_showStreak = storedFlag(QStringLiteral("showStreak"), true);
    m_showAchievements = storedFlag(QStringLiteral("showAchievements"), true);
    m_showTotalTime = storedFlag(QStringLiteral("showTotalTime"), false);
    m_showCompletionRate = storedFlag(QStringLiteral("showCompletionRate"), false);
    m_showAverageSessionLength = storedFlag(QStringLiteral("showAverageSessionLength"), false);
    m_enableNotificationsForAchievements = storedFlag(QStringLiteral("enableNotificationsForAchievements"), false);
    m_visualizationType = storedChoice(QStringLiteral("visualizationType"), VisualizationType::bar);
    m_showTimerInMenuBar = storedFlag(QStringLiteral("showTimerInMenuBar"), true);
    m_showNotificationsInMenuBar = storedFlag(QStringLiteral("showNotificationsInMenuBar"), true);
}

void SettingsManager::setShowGreetings(bool value)
{
    m_showGreetings = value;
    store().setBool(QStringLiteral("showGreetings"), m_showGreetings);
    emit showGreetingsChanged();
}

void SettingsManager::setShowQuotes(bool value)
{
    m_showQuotes = value;
    store().setBool(QStringLiteral("showQuotes"), m_showQuotes);
    emit showQuotesChanged();
}

void SettingsManager::setEnablePersonalizedQuotes(bool value)
{
    m_enablePersonalizedQuotes = value;
    store().setBool(QStringLiteral("enablePersonalizedQuotes"), m_enablePersonalizedQuotes);
    emit enablePersonalizedQuotesChanged();
}

void SettingsManager::setSelectedQuoteCategories(const QList<QuoteCategory>& value)
{
    // The list is rebuilt in step with names, so memory and store hold the same categories in the
    // same order. Duplicates are kept: a valid category, a value isCase rejects and the first
    // category again give two entries in both. The getter returns a copy, so value cannot be the
    // very list cleared here.
    m_selectedQuoteCategories.clear();
    QStringList names;
    for (QuoteCategory category : value) {
        if (!isCase(category))
            continue;
        m_selectedQuoteCategories.append(category);
        names.append(storedName(category));
    }
    // Reached for an empty or wholly rejected input too: that stores an empty array and still
    // emits.
    store().setStringArray(QStringLiteral("selectedQuoteCategories"), names);
    emit selectedQuoteCategoriesChanged();
}

void SettingsManager::setQuoteRefreshInterval(qint64 minutes)
{
    m_quoteRefreshInterval = minutes;
    store().setInteger(QStringLiteral("quoteRefreshInterval"), m_quoteRefreshInterval);
    emit quoteRefreshIntervalChanged();
}

void SettingsManager::setShowNotifications(bool value)
{
    m_showNotifications = value;
    store().setBool(QStringLiteral("showNotifications"), m_showNotifications);
    emit showNotificationsChanged();
}

void SettingsManager::setAutoStartTimer(bool value)
{
    m_autoStartTimer = value;
    store().setBool(QStringLiteral("autoStartTimer"), m_autoStartTimer);
    emit autoStartTimerChanged();
}

void SettingsManager::setShowStreakCounter(bool value)
{
    m_showStreakCounter = value;
    store().setBool(QStringLiteral("showStreakCounter"), m_showStreakCounter);
    emit showStreakCounterChanged();
}

void SettingsManager::setSoundEnabled(bool value)
{
    m_soundEnabled = value;
    store().setBool(QStringLiteral("soundEnabled"), m_soundEnabled);
    emit soundEnabledChanged();
}

// Keeps the number as given. StatsManager::updateSoundVolume clamps to 0 to 100 and drops the
// fraction before it calls this, so 72.9 arrives as 72 and 140 as 100.
void SettingsManager::setSoundVolume(qint64 percent)
{
    m_soundVolume = percent;
    store().setInteger(QStringLiteral("soundVolume"), m_soundVolume);
    emit soundVolumeChanged();
}

void SettingsManager::setSelectedSound(SoundOption sound)
{
    // Rejected before anything changes, so there is no write and no signal, and storedName below
    // gets a real case.
    if (!isCase(sound))
        return;
    m_selectedSound = sound;
    store().setString(QStringLiteral("selectedSound"), storedName(m_selectedSound));
    emit selectedSoundChanged();
}

void SettingsManager::setDisplayPeriod(StatsPeriod period)
{
    // StatsManager::loadStats returns at once for a period that is no case, so one kept here would
    // leave later loads without effect.
    if (!isCase(period))
        return;
    m_displayPeriod = period;
    store().setString(QStringLiteral("displayPeriod"), storedName(m_displayPeriod));
    emit displayPeriodChanged();
}

void SettingsManager::setShowTimerInMenuBar(bool value)
{
    m_showTimerInMenuBar = value;
    store().setBool(QStringLiteral("showTimerInMenuBar"), m_showTimerInMenuBar);
    emit showTimerInMenuBarChanged();
}

void SettingsManager::setShowNotificationsInMenuBar(bool value)
{
    m_showNotificationsInMenuBar = value;
    store().setBool(QStringLiteral("showNotificationsInMenuBar"), m_showNotificationsInMenuBar);
    emit showNotificationsInMenuBarChanged();
}

} // namespace vorela
