import QtQuick
import Vorela.Shell
import Vorela.Engine
import Vorela.Kit
import Vorela.Services
import Vorela.Settings

// The settings screen, shown by the main window in place of its faces: the sidebar and the page
// of the selected section. Each instance has a coordinator of its own, so every showing starts
// on the timer page with the preferences as they are stored now.
Rectangle {
    id: view

    required property StatsManager statsManager
    required property TimerManager timerManager
    required property WindowManager windowManager
    required property AppModeManager appModeManager
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager
    required property AppNavigationManager navigationManager
    required property NotificationService notificationService

    readonly property SettingsCoordinator coordinator: SettingsCoordinator {}
    property bool _filled: false

    color: DesignTokens.backgroundPrimary

    SettingsSidebarWithBack {
        id: sidebar
        objectName: "sidebar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        screenWidth: view.width
        navigationManager: view.navigationManager
        appModeManager: view.appModeManager
        selectedSection: view.coordinator.selectedSection
        onSectionPicked: (section) => view.coordinator.selectedSection = section
    }

    SettingsDetailView {
        id: detail
        objectName: "detail"
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        active: view._filled
        selectedSection: view.coordinator.selectedSection
        coordinator: view.coordinator
        statsManager: view.statsManager
        timerManager: view.timerManager
        windowManager: view.windowManager
        appModeManager: view.appModeManager
        quotesManager: view.quotesManager
        greetingManager: view.greetingManager
        notificationService: view.notificationService
    }

    Component.onCompleted: {
        coordinator.loadSettings()
        coordinator.syncFromSettingsManager(statsManager)
        SettingsShellRules.scheduleAchievementsCheck(statsManager)
        _filled = true
    }
}
