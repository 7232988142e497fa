import QtQuick
import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// The settings page of statistics and achievements: the display period's figures, two
// preferences, the period chooser and the achievements. Choosing a period stores it and reloads
// the figures for it; the switches write through the coordinator.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property StatsManager statsManager

    // Flipped by the achievements card's "View All Achievements"; nothing shows more for it yet.
    property bool showAchievementDetails: false

    readonly property var periods: [
        { period: Model.StatsPeriod.day, title: "Today", icon: "calendar" },
        { period: Model.StatsPeriod.week, title: "This Week", icon: "calendar.badge.clock" },
        { period: Model.StatsPeriod.month, title: "This Month", icon: "calendar.badge.plus" },
        { period: Model.StatsPeriod.all, title: "All Time", icon: "calendar.badge.exclamationmark" },
    ]

    // Stores the period, then asks for its figures; the same period again reloads once more.
    function selectPeriod(period) {
        statsManager.settingsManager.displayPeriod = period
        statsManager.loadStats(period)
    }

    SettingsContentSection {
        title: "Stats & Achievements"
        subtitle: "Track your progress and unlock achievements"

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 24

            ColumnLayout {
                objectName: "progressSection"
                Layout.fillWidth: true
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Your Progress"
                    subtitle: "See how you're doing with your focus goals"
                    icon: "chart.line.uptrend.xyaxis"
                    color: DesignTokens.accentGreen
                }

                ModernStatsOverviewCard {
                    objectName: "overviewCard"
                    Layout.fillWidth: true
                    statsManager: page.statsManager
                }
            }

            ColumnLayout {
                objectName: "configurationSection"
                Layout.fillWidth: true
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Stats Configuration"
                    subtitle: "Customize how your statistics are displayed"
                    icon: "gear.badge"
                    color: DesignTokens.accentPurple
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ModernToggleCard {
                        objectName: "streakCounterToggle"
                        Layout.fillWidth: true
                        title: "Show Streak Counter"
                        subtitle: "Display your current focus streak"
                        icon: "flame.fill"
                        color: DesignTokens.accentRed
                        isOn: page.coordinator.showStreakCounter
                        description: "Motivate yourself by tracking consecutive days of successful focus sessions."
                        onIsOnEdited: value => page.coordinator.updateShowStreakCounter(value, page.statsManager)
                    }

                    ModernToggleCard {
                        objectName: "statsNotificationsToggle"
                        Layout.fillWidth: true
                        title: "Stats Notifications"
                        subtitle: "Get notified about achievements"
                        icon: "bell.badge.fill"
                        color: DesignTokens.accentCyan
                        isOn: page.coordinator.showStatsNotifications
                        description: "Receive notifications when you unlock new achievements or reach milestones."
                        onIsOnEdited: value => page.coordinator.updateShowStatsNotifications(value, page.statsManager)
                    }
                }
            }

            ColumnLayout {
                objectName: "periodSection"
                Layout.fillWidth: true
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Display Period"
                    subtitle: "Choose the time range for your statistics"
                    icon: "calendar.badge.clock"
                    color: DesignTokens.accentBlue
                }

                ModernPeriodSelector {
                    objectName: "periodSelector"
                    Layout.fillWidth: true
                    selectedPeriod: page.statsManager.settingsManager.displayPeriod
                    periods: page.periods
                    onPeriodSelected: period => page.selectPeriod(period)
                }
            }

            ColumnLayout {
                objectName: "achievementsSection"
                Layout.fillWidth: true
                spacing: 16

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Achievements"
                    subtitle: "Your accomplishments and progress milestones"
                    icon: "trophy.fill"
                    color: DesignTokens.accentOrange
                }

                ModernAchievementsCard {
                    objectName: "achievementsCard"
                    Layout.fillWidth: true
                    achievements: page.statsManager.achievements
                    showDetails: page.showAchievementDetails
                    onShowDetailsEdited: value => page.showAchievementDetails = value
                }
            }
        }
    }
}
