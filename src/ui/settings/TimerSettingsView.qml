import QtQuick
import QtQuick.Layouts
import Vorela.Kit
import Vorela.Engine
import Vorela.Settings

// The timer page: the three lengths of the cycle, automatic start and sound, the volume while
// sound is on, and three fixed tips. Every control writes at once: the lengths to the timer
// manager, the rest through the coordinator.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property TimerManager timerManager
    required property StatsManager statsManager

    // A fixed tip: a small tinted symbol beside its title and explanation.
    component TipLine: RowLayout {
        id: tip

        property string icon
        property color color
        property string title
        property string description

        Layout.fillWidth: true
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignVCenter
            radius: 12
            antialiasing: true
            color: KitHelpers.withOpacity(tip.color, 0.1)

            Symbol {
                anchors.centerIn: parent
                name: tip.icon
                size: 14
                color: tip.color
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: tip.title
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionSemibold
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                Layout.fillWidth: true
                text: tip.description
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }

    SettingsContentSection {
        title: "Timer Settings"
        subtitle: "Customize your focus sessions and timer behavior"

        ColumnLayout {
            id: sections
            // The sections keep their distance with a top margin, which a block that comes and
            // goes with a setting gives up as it folds.
            readonly property real sectionGap: 24
            Layout.fillWidth: true
            spacing: 0

            ColumnLayout {
                objectName: "durationsSection"
                Layout.fillWidth: true
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Timer Durations"
                    subtitle: "Set perfect time blocks for your workflow"
                    icon: "clock.badge"
                    color: DesignTokens.accentPurple
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ModernDurationPicker {
                        objectName: "focusPicker"
                        Layout.fillWidth: true
                        title: "Focus Duration"
                        icon: "brain.head.profile"
                        value: Math.trunc(page.timerManager.focusDurationSeconds / 60)
                        range: [1, 90]
                        color: DesignTokens.accentPurple
                        onValueChosen: (minutes) => page.timerManager.updateDuration(Model.TimerMode.focus, minutes)
                    }

                    ModernDurationPicker {
                        objectName: "shortBreakPicker"
                        Layout.fillWidth: true
                        title: "Short Break"
                        icon: "cup.and.saucer.fill"
                        value: Math.trunc(page.timerManager.shortBreakDurationSeconds / 60)
                        range: [1, 30]
                        color: DesignTokens.accentPink
                        onValueChosen: (minutes) => page.timerManager.updateDuration(Model.TimerMode.shortBreak, minutes)
                    }

                    ModernDurationPicker {
                        objectName: "longBreakPicker"
                        Layout.fillWidth: true
                        title: "Long Break"
                        icon: "moon.stars.fill"
                        value: Math.trunc(page.timerManager.longBreakDurationSeconds / 60)
                        range: [1, 60]
                        color: DesignTokens.accentBlue
                        onValueChosen: (minutes) => page.timerManager.updateDuration(Model.TimerMode.longBreak, minutes)
                    }
                }
            }

            ColumnLayout {
                objectName: "automationSection"
                Layout.fillWidth: true
                Layout.topMargin: sections.sectionGap
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Automation Settings"
                    subtitle: "Configure how timers transition between modes"
                    icon: "gearshape.2"
                    color: DesignTokens.accentGreen
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ModernToggleCard {
                        objectName: "autoStartToggle"
                        Layout.fillWidth: true
                        title: "Auto-start Next Timer"
                        subtitle: "Seamless workflow transitions"
                        icon: "play.circle.fill"
                        color: DesignTokens.accentGreen
                        description: "Automatically start the next timer when the current one completes. Perfect for maintaining flow state."
                        isOn: page.coordinator.autoStartTimer
                        onIsOnEdited: (value) => page.coordinator.updateAutoStartTimer(value, page.statsManager)
                    }

                    ModernToggleCard {
                        objectName: "soundToggle"
                        Layout.fillWidth: true
                        title: "Sound Notifications"
                        subtitle: "Audio alerts for timer completion"
                        icon: "speaker.wave.3.fill"
                        color: DesignTokens.accentCyan
                        description: "Play a gentle sound when timers complete to notify you without being disruptive."
                        isOn: page.coordinator.soundEnabled
                        onIsOnEdited: (value) => page.coordinator.updateSoundEnabled(value, page.statsManager)
                    }
                }
            }

            ToggledBlock {
                objectName: "audioSection"
                shown: page.coordinator.soundEnabled
                gap: sections.sectionGap

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Audio Settings"
                    subtitle: "Fine-tune your notification sounds"
                    icon: "waveform"
                    color: DesignTokens.accentCyan
                }

                ModernVolumeSlider {
                    objectName: "volumeSlider"
                    Layout.fillWidth: true
                    title: "Notification Volume"
                    color: DesignTokens.accentCyan
                    volume: page.coordinator.soundVolume
                    onValueChanged: (newVolume) => {
                        page.coordinator.updateSoundVolume(newVolume)
                        page.statsManager.updateSoundVolume(newVolume)
                    }
                }
            }

            ColumnLayout {
                objectName: "tipsSection"
                Layout.fillWidth: true
                Layout.topMargin: sections.sectionGap
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Pro Tips"
                    subtitle: "Maximize your productivity with these insights"
                    icon: "lightbulb.fill"
                    color: DesignTokens.accentOrange
                }

                TitledCard {
                    Layout.fillWidth: true
                    title: "Pomodoro Technique"
                    subtitle: "Science-backed time management"
                    style: Kit.CardStyle.standard
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        TipLine {
                            icon: "brain"
                            color: DesignTokens.accentPurple
                            title: "25-minute focus blocks"
                            description: "Optimal attention span for deep work"
                        }
                        TipLine {
                            icon: "leaf"
                            color: DesignTokens.accentPink
                            title: "5-minute short breaks"
                            description: "Quick refresh without losing momentum"
                        }
                        TipLine {
                            icon: "moon.stars"
                            color: DesignTokens.accentBlue
                            title: "15-minute long breaks"
                            description: "Complete mental reset every 4 cycles"
                        }
                    }
                }
            }
        }
    }
}
