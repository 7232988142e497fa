import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// The clock section: whether the main window greets the user. The switch writes through the
// coordinator to the settings manager, once per flip; the greeting itself follows at the
// greeting manager's next minute.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property StatsManager statsManager

    SettingsContentSection {
        title: "Clock Settings"
        subtitle: "Customize your clock display"

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 24

            SettingsToggleRow {
                objectName: "greetingsRow"
                Layout.fillWidth: true
                title: "Show greetings"
                description: "Display personalized greetings"
                isOn: page.coordinator.showGreetings
                onIsOnEdited: (value) => page.coordinator.updateShowGreetings(value, page.statsManager)
            }
        }
    }
}
