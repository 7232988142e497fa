/*
 * Declares the QObject through which QML and StatsManager read and change the preferences. Getters
 * return the member held in memory; setters also pass the change to the store and raise the
 * matching signal. A property that can be set has WRITE and NOTIFY, while the rest are CONSTANT,
 * so QML reads them without watching for changes. StatsManager creates the object at the start of
 * its constructor body, because its first load needs displayPeriod(). A new preference needs a
 * property, a getter, a member and a line in the constructor, plus a setter and a signal if it is
 * to be changed.
 */
#pragma once

#include "model/Enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The user's preferences, read from the user-defaults store once at construction, each by the
// rule of its kind (model/StoredPreference.h). Fourteen of
// them are written back on every set (also when unchanged); the other thirteen are only read.
// Enumerations reach QML as Model values (Model.SoundOption.chime); the store keeps their names.
class SettingsManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("SettingsManager is owned by StatsManager")

    Q_PROPERTY(bool disableAnimations READ disableAnimations CONSTANT)
    Q_PROPERTY(bool clearMode READ clearMode CONSTANT)
    Q_PROPERTY(bool showShareButton READ showShareButton CONSTANT)
    Q_PROPERTY(bool use24HourFormat READ use24HourFormat CONSTANT)
    Q_PROPERTY(bool showGreetings READ showGreetings WRITE setShowGreetings NOTIFY showGreetingsChanged)
    Q_PROPERTY(bool showDynamicGreetings READ showDynamicGreetings CONSTANT)
    Q_PROPERTY(bool showQuotes READ showQuotes WRITE setShowQuotes NOTIFY showQuotesChanged)
    Q_PROPERTY(bool enablePersonalizedQuotes READ enablePersonalizedQuotes WRITE setEnablePersonalizedQuotes
                   NOTIFY enablePersonalizedQuotesChanged)
    // A QML array of Model.QuoteCategory values: read it, change a copy, assign it back.
    Q_PROPERTY(QList<vorela::QuoteCategory> selectedQuoteCategories READ selectedQuoteCategories
                   WRITE setSelectedQuoteCategories NOTIFY selectedQuoteCategoriesChanged)
    Q_PROPERTY(qint64 quoteRefreshInterval READ quoteRefreshInterval WRITE setQuoteRefreshInterval
                   NOTIFY quoteRefreshIntervalChanged)
    Q_PROPERTY(bool showNotifications READ showNotifications WRITE setShowNotifications NOTIFY showNotificationsChanged)
    Q_PROPERTY(bool autoStartTimer READ autoStartTimer WRITE setAutoStartTimer NOTIFY autoStartTimerChanged)
    Q_PROPERTY(bool showStreakCounter READ showStreakCounter WRITE setShowStreakCounter NOTIFY showStreakCounterChanged)
    Q_PROPERTY(bool showTaskInPicture READ showTaskInPicture CONSTANT)
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY soundEnabledChanged)
    Q_PROPERTY(qint64 soundVolume READ soundVolume WRITE setSoundVolume NOTIFY soundVolumeChanged)
    Q_PROPERTY(vorela::SoundOption selectedSound READ selectedSound WRITE setSelectedSound NOTIFY selectedSoundChanged)
    Q_PROPERTY(vorela::StatsPeriod displayPeriod READ displayPeriod WRITE setDisplayPeriod NOTIFY displayPeriodChanged)
    Q_PROPERTY(bool showStreak READ showStreak CONSTANT)
    Q_PROPERTY(bool showAchievements READ showAchievements CONSTANT)
    Q_PROPERTY(bool showTotalTime READ showTotalTime CONSTANT)
    Q_PROPERTY(bool showCompletionRate READ showCompletionRate CONSTANT)
    Q_PROPERTY(bool showAverageSessionLength READ showAverageSessionLength CONSTANT)
    Q_PROPERTY(bool enableNotificationsForAchievements READ enableNotificationsForAchievements CONSTANT)
    Q_PROPERTY(vorela::VisualizationType visualizationType READ visualizationType CONSTANT)
    Q_PROPERTY(bool showTimerInMenuBar READ showTimerInMenuBar WRITE setShowTimerInMenuBar NOTIFY showTimerInMenuBarChanged)
    Q_PROPERTY(bool showNotificationsInMenuBar READ showNotificationsInMenuBar WRITE setShowNotificationsInMenuBar
                   NOTIFY showNotificationsInMenuBarChanged)

public:
    // StatsManager passes itself as parent, so Qt deletes this object along with it. The class
    // does no locking: StatsManager reads the period before it queues background work and hands
    // that work a copy.
    explicit SettingsManager(QObject* parent = nullptr);

    // Read at construction only.
    bool disableAnimations() const { return m_disableAnimations; }
    bool clearMode() const { return m_clearMode; }
    bool showShareButton() const { return m_showShareButton; }
    bool use24HourFormat() const { return m_use24HourFormat; }
    bool showDynamicGreetings() const { return m_showDynamicGreetings; }
    bool showTaskInPicture() const { return m_showTaskInPicture; }
    bool showStreak() const { return m_showStreak; }
    bool showAchievements() const { return m_showAchievements; }
    bool showTotalTime() const { return m_showTotalTime; }
    bool showCompletionRate() const { return m_showCompletionRate; }
    bool showAverageSessionLength() const { return m_showAverageSessionLength; }
    bool enableNotificationsForAchievements() const { return m_enableNotificationsForAchievements; }
    // CONSTANT in its property, like the getters above, so a QML binding is not evaluated again if
    // the member changes. Making one of these writable therefore means replacing CONSTANT with
    // WRITE and NOTIFY, not just adding a setter.
    VisualizationType visualizationType() const { return m_visualizationType; }

    // Written back on every set.
    bool showGreetings() const { return m_showGreetings; }
    void setShowGreetings(bool value);
    bool showQuotes() const { return m_showQuotes; }
    void setShowQuotes(bool value);
    bool enablePersonalizedQuotes() const { return m_enablePersonalizedQuotes; }
    void setEnablePersonalizedQuotes(bool value);
    // Returned by value: editing the result changes neither the member nor the store until it goes
    // through the setter. The copy is cheap because QList shares its data until one side is
    // modified.
    QList<QuoteCategory> selectedQuoteCategories() const { return m_selectedQuoteCategories; }
    // Values that are no category are dropped.
    void setSelectedQuoteCategories(const QList<QuoteCategory>& value);
    qint64 quoteRefreshInterval() const { return m_quoteRefreshInterval; }
    // The count is in whole minutes and is kept as given; 5 applies when the constructor falls
    // back to its default.
    void setQuoteRefreshInterval(qint64 minutes);
    bool showNotifications() const { return m_showNotifications; }
    void setShowNotifications(bool value);
    bool autoStartTimer() const { return m_autoStartTimer; }
    void setAutoStartTimer(bool value);
    bool showStreakCounter() const { return m_showStreakCounter; }
    void setShowStreakCounter(bool value);
    bool soundEnabled() const { return m_soundEnabled; }
    void setSoundEnabled(bool value);
    qint64 soundVolume() const { return m_soundVolume; }
    // Whole percent. Callers that hold a fractional volume go through
    // StatsManager::updateSoundVolume, which ignores NaN and clamps before converting.
    void setSoundVolume(qint64 percent);
    SoundOption selectedSound() const { return m_selectedSound; }
    // StatsManager::updateSelectedSound comes here with a sound it has looked up by stored name; a
    // name that matches none never reaches this setter.
    void setSelectedSound(SoundOption sound); // a value that is no sound is ignored
    // StatsManager asks for this each time it reloads by itself: at construction, when the day or
    // clock changes, and after a recording was saved.
    StatsPeriod displayPeriod() const { return m_displayPeriod; }
    // Changes the preference only and loads no figures itself; whoever wants the new period on
    // screen at once has to trigger a load as well.
    void setDisplayPeriod(StatsPeriod period); // a value that is no period is ignored
    bool showTimerInMenuBar() const { return m_showTimerInMenuBar; }
    void setShowTimerInMenuBar(bool value);
    bool showNotificationsInMenuBar() const { return m_showNotificationsInMenuBar; }
    void setShowNotificationsInMenuBar(bool value);

signals:
    // The signals carry no value, so a handler reads the getter. They are emitted even if the new
    // value equals the old one: a directly connected C++ slot that sets the same property again
    // would re-enter the setter without end. A sound or period that is rejected emits nothing.
    void showGreetingsChanged();
    void showQuotesChanged();
    void enablePersonalizedQuotesChanged();
    void selectedQuoteCategoriesChanged();
    void quoteRefreshIntervalChanged();
    void showNotificationsChanged();
    void autoStartTimerChanged();
    void showStreakCounterChanged();
    void soundEnabledChanged();
    void soundVolumeChanged();
    void selectedSoundChanged();
    void displayPeriodChanged();
    void showTimerInMenuBarChanged();
    void showNotificationsInMenuBarChanged();

private:
    // These initialisers match the fallbacks in the constructor, which assigns every member below,
    // so they hold only until its body has run. A changed default must be changed in both places.
    bool m_disableAnimations = false;
    bool m_clearMode = false;
    bool m_showShareButton = true;
    bool m_use24HourFormat = false;
    bool m_showGreetings = true;
    bool m_showDynamicGreetings = true;
    bool m_showQuotes = true;
    bool m_enablePersonalizedQuotes = false;
    // Has no initialiser and so starts empty; the constructor fills it from the store or from
    // AppSettings::defaultQuoteCategories(). After a set it holds real categories only, since the
    // setter filters its input.
    QList<QuoteCategory> m_selectedQuoteCategories;
    qint64 m_quoteRefreshInterval = 5;
    bool m_showNotifications = true;
    bool m_autoStartTimer = true;
    bool m_showStreakCounter = true;
    bool m_showTaskInPicture = false;
    bool m_soundEnabled = true;
    qint64 m_soundVolume = 70;
    SoundOption m_selectedSound = SoundOption::sparkle;
    // Handed straight to StatsManager::loadStats, which does nothing for a value outside the
    // enumeration; the setter's isCase check keeps such a value out.
    StatsPeriod m_displayPeriod = StatsPeriod::week;
    bool m_showStreak = true;
    bool m_showAchievements = true;
    bool m_showTotalTime = false;
    bool m_showCompletionRate = false;
    bool m_showAverageSessionLength = false;
    bool m_enableNotificationsForAchievements = false;
    // Assigned in the constructor and nowhere else, so a different stored value takes effect only
    // when the object is next created.
    VisualizationType m_visualizationType = VisualizationType::bar;
    bool m_showTimerInMenuBar = true;
    bool m_showNotificationsInMenuBar = true;
};

} // namespace vorela
