import QtQuick
import Vorela.Kit
import Vorela.Engine
import Vorela.Main

// The row of three figures under the clock: today's focus periods, the streak and the total
// hours of focus of the statistics period.
Item {
    id: view

    required property StatsManager statsManager
    property real w
    property real h

    readonly property real topPadding: Sizing.atLeast(16, 0.02, h)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + topPadding

    Row {
        id: row
        y: view.topPadding
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.atLeast(16, 0.02, view.w)

        ClockStatCard {
            objectName: "todayCard"
            title: "Today"
            value: String(view.statsManager.todayFocusSessionCount)
            subtitle: KitHelpers.unitFor(view.statsManager.todayFocusSessionCount, "session", "sessions")
            icon: "calendar.badge.clock"
            color: DesignTokens.accentGreen
            w: view.w
            h: view.h
        }
        ClockStatCard {
            objectName: "streakCard"
            title: "Streak"
            value: String(view.statsManager.summary.currentStreak)
            subtitle: KitHelpers.unitFor(view.statsManager.summary.currentStreak, "day", "days")
            icon: "flame.fill"
            color: DesignTokens.accentOrange
            w: view.w
            h: view.h
        }
        ClockStatCard {
            objectName: "totalCard"
            title: "Total"
            value: MainRules.totalHoursText(view.statsManager.summary.totalFocusTime)
            subtitle: "focused"
            icon: "brain.head.profile"
            color: DesignTokens.accentPurple
            w: view.w
            h: view.h
        }
    }
}
