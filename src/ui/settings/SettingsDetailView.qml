import QtQuick
import Vorela.Shell
import Vorela.Engine
import Vorela.Kit
import Vorela.Services
import Vorela.Settings

// The right column of the settings screen: the page of the selected section, made afresh on
// every change of section (a page's own state lives only while it is shown), without a
// transition.
Rectangle {
    id: detail

    property int selectedSection: SettingsSection.Value.timer
    required property SettingsCoordinator coordinator
    required property StatsManager statsManager
    required property TimerManager timerManager
    required property WindowManager windowManager
    required property AppModeManager appModeManager
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager
    required property NotificationService notificationService

    // Off until the screen has filled its coordinator, so that no page binds to its initial
    // values.
    property alias active: pageLoader.active
    readonly property alias page: pageLoader.item

    // One page per section (the Loader makes them, so they cannot be bound components: the pages
    // reach `detail` from the file's scope).
    Component {
        id: timerPage
        TimerSettingsView {
            coordinator: detail.coordinator
            timerManager: detail.timerManager
            statsManager: detail.statsManager
        }
    }
    Component { id: clockPage; ClockSettingsView { coordinator: detail.coordinator; statsManager: detail.statsManager } }
    Component {
        id: soundsPage
        SoundSettingsView {
            coordinator: detail.coordinator
            statsManager: detail.statsManager
            notificationService: detail.notificationService
        }
    }
    Component { id: statsPage; StatsSettingsView { coordinator: detail.coordinator; statsManager: detail.statsManager } }
    Component {
        id: profilePage
        ProfileSettingsView {
            coordinator: detail.coordinator
            quotesManager: detail.quotesManager
            greetingManager: detail.greetingManager
        }
    }
    Component {
        id: quotesPage
        QuotesSettingsView {
            coordinator: detail.coordinator
            statsManager: detail.statsManager
            quotesManager: detail.quotesManager
        }
    }
    Component { id: appearancePage; PlaceholderSettingsView { title: "Appearance" } }
    Component { id: generalPage; PlaceholderSettingsView { title: "General Settings" } }
    Component { id: aboutPage; AboutSettingsView {} }

    // In section order.
    readonly property var pages: [timerPage, clockPage, soundsPage, statsPage, profilePage, quotesPage,
                                  appearancePage, generalPage, aboutPage]

    color: DesignTokens.backgroundPrimary

    Loader {
        id: pageLoader
        objectName: "pageLoader"
        anchors.fill: parent
        sourceComponent: detail.pages[detail.selectedSection] ?? null
    }
}
