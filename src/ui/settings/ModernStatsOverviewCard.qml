import QtQuick
import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// "Statistics Overview": the summary of the display period that the statistics manager holds,
// as three figures, two streaks and, once the period has a session, two insights. Read only.
TitledCard {
    id: card

    required property StatsManager statsManager

    readonly property statsSummary summary: statsManager.summary

    title: "Statistics Overview"
    subtitle: "Your productivity metrics at a glance"
    style: Kit.CardStyle.standard
    titleFont: DesignTokens.fontSectionTitle
    subtitleFont: DesignTokens.fontSectionSubtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 20

        GridLayout {
            objectName: "metricGrid"
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 16
            rowSpacing: 16

            StatsMetricCard {
                objectName: "focusTimeMetric"
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                Layout.fillHeight: true
                title: "Focus Time"
                value: SettingsFormat.formatTime(card.summary.totalFocusTime)
                icon: "clock.fill"
                color: DesignTokens.accentPurple
            }

            StatsMetricCard {
                objectName: "sessionsMetric"
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                Layout.fillHeight: true
                title: "Sessions"
                value: String(card.summary.totalSessions)
                icon: "number.circle.fill"
                color: DesignTokens.accentGreen
            }

            StatsMetricCard {
                objectName: "completionMetric"
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                Layout.fillHeight: true
                title: "Completion"
                value: StatsSettingsRules.completionText(card.summary.completionRate)
                icon: "chart.pie.fill"
                color: DesignTokens.accentCyan
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            StreakCard {
                objectName: "currentStreak"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.fillHeight: true
                title: "Current Streak"
                value: String(card.summary.currentStreak)
                subtitle: KitHelpers.unitFor(card.summary.currentStreak, "day", "days")
                color: DesignTokens.accentRed
            }

            StreakCard {
                objectName: "bestStreak"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.fillHeight: true
                title: "Best Streak"
                value: String(card.summary.bestStreak)
                subtitle: KitHelpers.unitFor(card.summary.bestStreak, "day", "days")
                color: DesignTokens.accentOrange
            }
        }

        ColumnLayout {
            objectName: "quickInsights"
            Layout.fillWidth: true
            visible: card.summary.totalSessions >= 1
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: "Quick Insights"
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionSemibold
                color: DesignTokens.textSecondary
            }

            Flow {
                Layout.fillWidth: true
                spacing: 12

                InsightBadge {
                    objectName: "averageInsight"
                    text: "Avg. Session: " + SettingsFormat.formatTime(card.summary.averageSessionLength)
                    color: DesignTokens.accentBlue
                }

                InsightBadge {
                    objectName: "streakInsight"
                    text: card.statsManager.streakText
                    color: DesignTokens.accentRed
                }
            }
        }
    }
}
