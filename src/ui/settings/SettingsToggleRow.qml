import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// A plain settings row: title, description and a switch, no card. A flip emits
// `isOnEdited(value)`, through which the caller stores the value (it comes back through
// `isOn`), then `action(value)`.
Item {
    id: row

    property string title
    property string description
    property bool isOn: false

    signal isOnEdited(bool value)
    signal action(bool value)

    // The knob slides only when the row's own switch changed the value.
    property bool _switchAnimating: false

    function setIsOn(value) {
        _switchAnimating = true
        isOnEdited(value)
        _switchAnimating = false
        action(value)
    }

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight + 16

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font: DesignTokens.font(16, DesignTokens.fontWeightMedium)
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "descriptionText"
                Layout.fillWidth: true
                text: row.description
                textFormat: Text.PlainText
                font: DesignTokens.font(13, DesignTokens.fontWeightRegular)
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }

        T.AbstractButton {
            id: toggleSwitch
            objectName: "switch"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 50
            implicitHeight: 30
            checkable: false
            Accessible.role: Accessible.CheckBox
            Accessible.name: row.title
            Accessible.checked: row.isOn
            onClicked: row.setIsOn(!row.isOn)

            background: Rectangle {
                objectName: "track"
                radius: height / 2
                antialiasing: true
                color: row.isOn ? DesignTokens.accent : DesignTokens.backgroundCard
                border.width: 1
                border.color: row.isOn ? "transparent" : DesignTokens.border
                SpringBehavior on color { active: row._switchAnimating; response: 0.3; dampingFraction: 0.6; bounce: false }
            }

            contentItem: Item {
                Rectangle {
                    objectName: "knob"
                    width: 26
                    height: 26
                    radius: 13
                    antialiasing: true
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                    x: (parent.width - width) / 2 + (row.isOn ? 10 : -10)
                    SpringBehavior on x { active: row._switchAnimating; response: 0.3; dampingFraction: 0.6 }
                }
            }
        }
    }
}
