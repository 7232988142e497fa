#pragma once

#include "SettingsSection.h"
#include "engine/StatsManager.h" // the operations take it from QML, which needs the complete type

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

class SettingsManager;

// The settings screen's state: the page on show and a mirror of the preferences its pages show.
// A page's change goes through one of the update operations, which sets the mirror and then the
// preference where it lives (the settings manager, or the store for the name and the two
// numbers). The screen makes a new one each time it is shown and fills it on appearance; it
// holds no manager: the operations that need the settings take the statistics manager.
class SettingsCoordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vorela::SettingsSection selectedSection READ selectedSection WRITE setSelectedSection
                   NOTIFY selectedSectionChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(QString tempUserName READ tempUserName WRITE setTempUserName NOTIFY tempUserNameChanged)
    Q_PROPERTY(double soundVolume READ soundVolume NOTIFY soundVolumeChanged)
    Q_PROPERTY(double quoteInterval READ quoteInterval NOTIFY quoteIntervalChanged)
    Q_PROPERTY(bool autoStartTimer READ autoStartTimer NOTIFY autoStartTimerChanged)
    Q_PROPERTY(bool soundEnabled READ soundEnabled NOTIFY soundEnabledChanged)
    Q_PROPERTY(bool showNotifications READ showNotifications NOTIFY showNotificationsChanged)
    Q_PROPERTY(bool showGreetings READ showGreetings NOTIFY showGreetingsChanged)
    Q_PROPERTY(bool showQuotes READ showQuotes NOTIFY showQuotesChanged)
    // The quotes page writes this mirror itself, beside the settings manager.
    Q_PROPERTY(bool enablePersonalizedQuotes READ enablePersonalizedQuotes WRITE setEnablePersonalizedQuotes
                   NOTIFY enablePersonalizedQuotesChanged)
    Q_PROPERTY(bool showTimerInMenuBar READ showTimerInMenuBar NOTIFY showTimerInMenuBarChanged)
    Q_PROPERTY(bool showNotificationsInMenuBar READ showNotificationsInMenuBar
                   NOTIFY showNotificationsInMenuBarChanged)
    Q_PROPERTY(bool showStreakCounter READ showStreakCounter NOTIFY showStreakCounterChanged)
    // A second mirror of showNotifications, for the statistics page; the two are synced only
    // by syncFromSettingsManager.
    Q_PROPERTY(bool showStatsNotifications READ showStatsNotifications NOTIFY showStatsNotificationsChanged)

public:
    static constexpr double defaultSoundVolume = 70;
    static constexpr double defaultQuoteInterval = 5;

    explicit SettingsCoordinator(QObject* parent = nullptr);

    SettingsSection selectedSection() const { return m_selectedSection; }
    void setSelectedSection(SettingsSection section);
    QString userName() const { return m_userName; }
    QString tempUserName() const { return m_tempUserName; }
    void setTempUserName(const QString& name);
    double soundVolume() const { return m_soundVolume; }
    double quoteInterval() const { return m_quoteInterval; }
    bool autoStartTimer() const { return m_autoStartTimer; }
    bool soundEnabled() const { return m_soundEnabled; }
    bool showNotifications() const { return m_showNotifications; }
    bool showGreetings() const { return m_showGreetings; }
    bool showQuotes() const { return m_showQuotes; }
    bool enablePersonalizedQuotes() const { return m_enablePersonalizedQuotes; }
    void setEnablePersonalizedQuotes(bool value);
    bool showTimerInMenuBar() const { return m_showTimerInMenuBar; }
    bool showNotificationsInMenuBar() const { return m_showNotificationsInMenuBar; }
    bool showStreakCounter() const { return m_showStreakCounter; }
    bool showStatsNotifications() const { return m_showStatsNotifications; }

    // The name and the two numbers from the store.
    Q_INVOKABLE void loadSettings();
    // The ten switches from the settings manager.
    Q_INVOKABLE void syncFromSettingsManager(vorela::StatsManager* statsManager);

    // Stores the trimmed temporary name, or removes the entry when nothing is left.
    Q_INVOKABLE void saveUserName();
    // The mirror takes the value as given; the store the whole number toward zero. A value that
    // is not a finite number is ignored.
    Q_INVOKABLE void updateSoundVolume(double volume);
    Q_INVOKABLE void updateQuoteInterval(double minutes);

    Q_INVOKABLE void updateAutoStartTimer(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateSoundEnabled(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowGreetings(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowQuotes(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowTimerInMenuBar(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowNotificationsInMenuBar(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowStreakCounter(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowStatsNotifications(bool value, vorela::StatsManager* statsManager);
    Q_INVOKABLE void updateShowNotifications(bool value, vorela::StatsManager* statsManager);

signals:
    void selectedSectionChanged();
    void userNameChanged();
    void tempUserNameChanged();
    void soundVolumeChanged();
    void quoteIntervalChanged();
    void autoStartTimerChanged();
    void soundEnabledChanged();
    void showNotificationsChanged();
    void showGreetingsChanged();
    void showQuotesChanged();
    void enablePersonalizedQuotesChanged();
    void showTimerInMenuBarChanged();
    void showNotificationsInMenuBarChanged();
    void showStreakCounterChanged();
    void showStatsNotificationsChanged();

private:
    // Sets the mirror, announces it, then the settings manager's property of the same meaning.
    void forwardFlag(bool value, bool SettingsCoordinator::*mirror, void (SettingsCoordinator::*changed)(),
                     void (SettingsManager::*setter)(bool), StatsManager* statsManager);

    SettingsSection m_selectedSection = SettingsSection::timer;
    QString m_userName;
    QString m_tempUserName;
    double m_soundVolume = defaultSoundVolume;
    double m_quoteInterval = defaultQuoteInterval;
    bool m_autoStartTimer = false;
    bool m_soundEnabled = true;
    bool m_showNotifications = true;
    bool m_showGreetings = true;
    bool m_showQuotes = true;
    bool m_enablePersonalizedQuotes = false;
    bool m_showTimerInMenuBar = true;
    bool m_showNotificationsInMenuBar = true;
    bool m_showStreakCounter = true;
    bool m_showStatsNotifications = true;
};

} // namespace vorela
