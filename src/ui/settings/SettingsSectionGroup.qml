pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// A titled group of sidebar rows. `items` are {name, section, icon, title}; a tapped row emits
// `sectionPicked` with its section.
ColumnLayout {
    id: group

    property string title
    property var items: []
    property int selectedSection

    signal sectionPicked(int section)

    spacing: 8

    Text {
        objectName: "groupTitle"
        Layout.bottomMargin: 4
        text: group.title
        textFormat: Text.PlainText
        font: DesignTokens.font(11, DesignTokens.fontWeightSemibold)
        color: DesignTokens.textTertiary
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        Repeater {
            model: group.items

            SettingsSidebarItem {
                required property var modelData

                objectName: "row." + modelData.name
                Layout.fillWidth: true
                section: modelData.section
                symbolName: modelData.icon
                title: modelData.title
                isSelected: group.selectedSection === modelData.section
                onClicked: group.sectionPicked(modelData.section)
            }
        }
    }
}
