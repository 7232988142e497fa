#include "engine/SettingsManager.h"

#include "model/Json.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace vorela {

namespace {

UserDefaults& store()
{
    return UserDefaults::standard();
}

// A flag whose absence means false goes through the store's conversions ("YES", 1, ...).
bool readFlagMissingFalse(const QString& key)
{
    return store().boolForKey(key);
}

// A flag whose absence means true counts only a stored Boolean; anything else is true.
bool readFlagMissingTrue(const QString& key)
{
    const std::optional<UserDefaults::Value> value = store().objectForKey(key);
    if (value) {
        if (const bool* flag = std::get_if<bool>(&*value))
            return *flag;
    }
    return true;
}

// A stored integer, or a double without fraction that fits; texts, flags and fractions give the default.
qint64 readWholeNumber(const QString& key, qint64 fallback)
{
    const std::optional<UserDefaults::Value> value = store().objectForKey(key);
    if (!value)
        return fallback;
    if (const qint64* integer = std::get_if<qint64>(&*value))
        return *integer;
    if (const double* number = std::get_if<double>(&*value))
        return exactInteger(*number).value_or(fallback);
    return fallback;
}

template <ModelEnum E>
E readName(const QString& key, E fallback)
{
    const QString name = store().stringForKey(key).value_or(storedName(fallback));
    return fromStoredName<E>(name).value_or(fallback);
}

QList<QuoteCategory> categoriesFromNames(const QStringList& names)
{
    QList<QuoteCategory> categories;
    for (const QString& name : names) {
        if (const std::optional<QuoteCategory> category = quoteCategoryFromStoredName(name))
            categories.append(*category);
    }
    return categories;
}

QList<QuoteCategory> readCategoryList(const QString& key)
{
    const QStringList fallback{storedName(QuoteCategory::motivation), storedName(QuoteCategory::focus),
                               storedName(QuoteCategory::productivity)};
    return categoriesFromNames(store().stringArrayForKey(key).value_or(fallback));
}

} // namespace

SettingsManager::SettingsManager(QObject* parent)
    : QObject(parent)
{
    m_disableAnimations = readFlagMissingFalse(QStringLiteral("disableAnimations"));
    m_clearMode = readFlagMissingFalse(QStringLiteral("clearMode"));
    m_showShareButton = readFlagMissingTrue(QStringLiteral("showShareButton"));
    m_use24HourFormat = readFlagMissingFalse(QStringLiteral("use24HourFormat"));
    m_showGreetings = readFlagMissingTrue(QStringLiteral("showGreetings"));
    m_showDynamicGreetings = readFlagMissingTrue(QStringLiteral("showDynamicGreetings"));
    m_showQuotes = readFlagMissingTrue(QStringLiteral("showQuotes"));
    m_enablePersonalizedQuotes = readFlagMissingFalse(QStringLiteral("enablePersonalizedQuotes"));
    m_selectedQuoteCategories = readCategoryList(QStringLiteral("selectedQuoteCategories"));
    m_quoteRefreshInterval = readWholeNumber(QStringLiteral("quoteRefreshInterval"), 5);
    m_showNotifications = readFlagMissingTrue(QStringLiteral("showNotifications"));
    m_autoStartTimer = readFlagMissingTrue(QStringLiteral("autoStartTimer"));
    m_showStreakCounter = readFlagMissingTrue(QStringLiteral("showStreakCounter"));
    m_showTaskInPicture = readFlagMissingFalse(QStringLiteral("showTaskInPicture"));
    m_soundEnabled = readFlagMissingTrue(QStringLiteral("soundEnabled"));
    m_soundVolume = readWholeNumber(QStringLiteral("soundVolume"), 70);
    m_selectedSound = readName(QStringLiteral("selectedSound"), SoundOption::sparkle);
    m_displayPeriod = readName(QStringLiteral("displayPeriod"), StatsPeriod::week);
    m_showStreak = readFlagMissingTrue(QStringLiteral("showStreak"));
    m_showAchievements = readFlagMissingTrue(QStringLiteral("showAchievements"));
    m_showTotalTime = readFlagMissingFalse(QStringLiteral("showTotalTime"));
    m_showCompletionRate = readFlagMissingFalse(QStringLiteral("showCompletionRate"));
    m_showAverageSessionLength = readFlagMissingFalse(QStringLiteral("showAverageSessionLength"));
    m_enableNotificationsForAchievements = readFlagMissingFalse(QStringLiteral("enableNotificationsForAchievements"));
    m_visualizationType = readName(QStringLiteral("visualizationType"), VisualizationType::bar);
    m_showTimerInMenuBar = readFlagMissingTrue(QStringLiteral("showTimerInMenuBar"));
    m_showNotificationsInMenuBar = readFlagMissingTrue(QStringLiteral("showNotificationsInMenuBar"));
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
    m_selectedQuoteCategories.clear();
    QStringList names;
    for (QuoteCategory category : value) {
        if (!isCase(category))
            continue;
        m_selectedQuoteCategories.append(category);
        names.append(storedName(category));
    }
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

void SettingsManager::setSoundVolume(qint64 percent)
{
    m_soundVolume = percent;
    store().setInteger(QStringLiteral("soundVolume"), m_soundVolume);
    emit soundVolumeChanged();
}

void SettingsManager::setSelectedSound(SoundOption sound)
{
    if (!isCase(sound))
        return;
    m_selectedSound = sound;
    store().setString(QStringLiteral("selectedSound"), storedName(m_selectedSound));
    emit selectedSoundChanged();
}

void SettingsManager::setDisplayPeriod(StatsPeriod period)
{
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
