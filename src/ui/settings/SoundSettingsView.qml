import QtQuick
import QtQuick.Layouts
import Vorela.Kit
import Vorela.Engine
import Vorela.Services
import Vorela.Settings

// The sound and notifications page: sound and desktop notifications on or off, the volume and
// the completion sound while sound is on, the two menu-bar preferences (stored only: there is
// no menu-bar item), the notification service's five flags, and three tips that tick themselves
// off. Every control writes at once.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property StatsManager statsManager
    required property NotificationService notificationService

    // The stored name of the completion sound ("bellLoud"); set through chooseSound.
    readonly property string selectedSound: ModelText.soundName(statsManager.settingsManager.selectedSound)

    // A name that is no sound changes nothing.
    function chooseSound(soundId) {
        statsManager.updateSelectedSound(soundId)
    }

    function setNotificationFlag(flag, value) {
        notificationService[flag] = value
        notificationService.saveSettings()
    }

    // A section: its header above its content.
    component Section: ColumnLayout {
        property alias title: header.title
        property alias subtitle: header.subtitle
        property alias icon: header.icon
        property alias color: header.color

        Layout.fillWidth: true
        spacing: 16

        SectionHeader {
            id: header
            Layout.fillWidth: true
        }
    }

    // A column of toggle cards.
    component Cards: ColumnLayout {
        Layout.fillWidth: true
        spacing: 12
    }

    SettingsContentSection {
        title: "Sound & Notifications"
        subtitle: "Customize your audio experience and notification preferences"

        ColumnLayout {
            id: sections
            // The sections keep their distance with a top margin, which a block that comes and
            // goes with a setting gives up as it folds.
            readonly property real sectionGap: 24
            Layout.fillWidth: true
            spacing: 0

            Section {
                objectName: "audioSection"
                title: "Audio Settings"
                subtitle: "Control sounds and notification preferences"
                icon: "speaker.wave.3"
                color: DesignTokens.accentCyan

                Cards {
                    ModernToggleCard {
                        objectName: "soundToggle"
                        Layout.fillWidth: true
                        title: "Enable Sound Notifications"
                        subtitle: "Audio alerts when timers complete"
                        icon: "speaker.wave.3.fill"
                        color: DesignTokens.accentCyan
                        description: "Play gentle, non-disruptive sounds when focus sessions and breaks complete to keep you informed without breaking concentration."
                        isOn: page.coordinator.soundEnabled
                        onIsOnEdited: (value) => page.coordinator.updateSoundEnabled(value, page.statsManager)
                    }

                    ModernToggleCard {
                        objectName: "systemNotificationsToggle"
                        Layout.fillWidth: true
                        title: "System Notifications"
                        subtitle: "Show desktop notification banners"
                        icon: "bell.fill"
                        color: DesignTokens.accentOrange
                        description: "Display desktop notification banners when timers complete, including session summaries and motivational messages."
                        isOn: page.coordinator.showNotifications
                        onIsOnEdited: (value) => page.coordinator.updateShowNotifications(value, page.statsManager)
                    }
                }
            }

            ToggledBlock {
                objectName: "volumeSection"
                shown: page.coordinator.soundEnabled
                gap: sections.sectionGap

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Volume Control"
                    subtitle: "Fine-tune your notification audio levels"
                    icon: "speaker.2"
                    color: DesignTokens.accentPurple
                }

                ModernVolumeSlider {
                    objectName: "volumeSlider"
                    Layout.fillWidth: true
                    title: "Notification Volume"
                    color: DesignTokens.accentPurple
                    volume: page.coordinator.soundVolume
                    onValueChanged: (newVolume) => {
                        page.coordinator.updateSoundVolume(newVolume)
                        page.statsManager.updateSoundVolume(newVolume)
                    }
                }
            }

            ToggledBlock {
                id: soundSelection
                objectName: "soundSelectionSection"
                shown: page.coordinator.soundEnabled
                gap: sections.sectionGap

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Sound Selection"
                    subtitle: "Choose your preferred notification sound"
                    icon: "music.note"
                    color: DesignTokens.accentPink
                }

                // Made with each showing of the section and gone with it, players and all.
                Loader {
                    Layout.fillWidth: true
                    active: soundSelection.present
                    sourceComponent: ModernSoundPicker {
                        id: picker
                        objectName: "soundPicker"
                        selectedSound: page.selectedSound
                        volume: page.coordinator.soundVolume
                        onSelectedSoundEdited: (soundId) => page.chooseSound(soundId)

                        // Sound turned off silences the previews at once, while the section
                        // fades out.
                        Connections {
                            target: page.coordinator
                            function onSoundEnabledChanged() {
                                if (!page.coordinator.soundEnabled)
                                    picker.stopPreviews()
                            }
                        }
                    }
                }
            }

            Section {
                objectName: "menuBarSection"
                Layout.topMargin: sections.sectionGap
                title: "Menu Bar Integration"
                subtitle: "Control what appears in your menu bar"
                icon: "menubar.rectangle"
                color: DesignTokens.accentGreen

                Cards {
                    ModernToggleCard {
                        objectName: "menuBarTimerToggle"
                        Layout.fillWidth: true
                        title: "Show Timer in Menu Bar"
                        subtitle: "Display countdown in menu bar"
                        icon: "timer"
                        color: DesignTokens.accentGreen
                        description: "Keep track of your current session without switching apps. Shows remaining time and session type."
                        isOn: page.coordinator.showTimerInMenuBar
                        onIsOnEdited: (value) => page.coordinator.updateShowTimerInMenuBar(value, page.statsManager)
                    }

                    ModernToggleCard {
                        objectName: "menuBarNotificationsToggle"
                        Layout.fillWidth: true
                        title: "Menu Bar Notifications"
                        subtitle: "Show alerts in menu bar area"
                        icon: "bell.badge"
                        color: DesignTokens.accentBlue
                        description: "Display notification badges and alerts in the menu bar for quick access to session updates."
                        isOn: page.coordinator.showNotificationsInMenuBar
                        onIsOnEdited: (value) => page.coordinator.updateShowNotificationsInMenuBar(value, page.statsManager)
                    }
                }
            }

            Section {
                objectName: "notificationsSection"
                Layout.topMargin: sections.sectionGap
                title: "Enhanced Notifications"
                subtitle: "Rich in-app notifications and celebrations"
                icon: "bell.badge.fill"
                color: DesignTokens.accentOrange

                Cards {
                    ModernToggleCard {
                        objectName: "inAppBannersToggle"
                        Layout.fillWidth: true
                        title: "In-App Banners"
                        subtitle: "Show notification banners within the app"
                        icon: "rectangle.badge.checkmark"
                        color: DesignTokens.accentGreen
                        description: "Display elegant notification banners when sessions complete and achievements unlock."
                        isOn: page.notificationService.enableInAppBanners
                        onIsOnEdited: (value) => page.setNotificationFlag("enableInAppBanners", value)
                    }

                    ModernToggleCard {
                        objectName: "achievementCelebrationsToggle"
                        Layout.fillWidth: true
                        title: "Achievement Celebrations"
                        subtitle: "Celebrate when you unlock achievements"
                        icon: "trophy.fill"
                        color: DesignTokens.accentOrange
                        description: "Show special celebration animations when you reach new milestones."
                        isOn: page.notificationService.enableAchievementCelebrations
                        onIsOnEdited: (value) => page.setNotificationFlag("enableAchievementCelebrations", value)
                    }

                    ModernToggleCard {
                        objectName: "milestoneProgressToggle"
                        Layout.fillWidth: true
                        title: "Milestone Progress"
                        subtitle: "Get notified about achievement progress"
                        icon: "target"
                        color: DesignTokens.accentCyan
                        description: "Receive notifications when you're close to unlocking achievements."
                        isOn: page.notificationService.enableMilestoneNotifications
                        onIsOnEdited: (value) => page.setNotificationFlag("enableMilestoneNotifications", value)
                    }

                    ModernToggleCard {
                        objectName: "streakRemindersToggle"
                        Layout.fillWidth: true
                        title: "Streak Reminders"
                        subtitle: "Gentle reminders to maintain streaks"
                        icon: "flame.fill"
                        color: DesignTokens.accentPurple
                        description: "Get reminded in the evening to maintain your focus streak."
                        isOn: page.notificationService.enableStreakReminders
                        onIsOnEdited: (value) => page.setNotificationFlag("enableStreakReminders", value)
                    }

                    ModernToggleCard {
                        objectName: "encouragementMessagesToggle"
                        Layout.fillWidth: true
                        title: "Encouragement Messages"
                        subtitle: "Motivational messages to keep you going"
                        icon: "hand.thumbsup.fill"
                        color: DesignTokens.accentPink
                        description: "Receive inspiring messages to boost your productivity."
                        isOn: page.notificationService.enableEncouragementMessages
                        onIsOnEdited: (value) => page.setNotificationFlag("enableEncouragementMessages", value)
                    }
                }
            }

            Section {
                objectName: "tipsSection"
                Layout.topMargin: sections.sectionGap
                title: "Audio Tips"
                subtitle: "Optimize your audio experience"
                icon: "lightbulb.fill"
                color: DesignTokens.accentOrange

                TitledCard {
                    Layout.fillWidth: true
                    title: "Sound Optimization"
                    subtitle: "Best practices for productive audio"
                    style: Kit.CardStyle.standard
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 16

                        AudioTipRow {
                            objectName: "volumeTip"
                            Layout.fillWidth: true
                            icon: "speaker.2"
                            title: "Keep volume moderate (30-70%)"
                            description: "Audible without being jarring or disruptive"
                            color: DesignTokens.accentPurple
                            isOptimal: SoundSettingsRules.isModerateVolume(page.coordinator.soundVolume)
                        }

                        AudioTipRow {
                            objectName: "alertsTip"
                            Layout.fillWidth: true
                            icon: "bell.badge"
                            title: "Enable both sound and notifications"
                            description: "Dual alerts ensure you never miss a session end"
                            color: DesignTokens.accentCyan
                            isOptimal: page.coordinator.soundEnabled && page.coordinator.showNotifications
                        }

                        AudioTipRow {
                            objectName: "menuBarTip"
                            Layout.fillWidth: true
                            icon: "menubar.rectangle"
                            title: "Use menu bar timer for awareness"
                            description: "Stay focused while keeping track of time"
                            color: DesignTokens.accentGreen
                            isOptimal: page.coordinator.showTimerInMenuBar
                        }
                    }
                }
            }
        }
    }
}
