import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// A settings card for one on/off preference. Only the switch takes clicks: it emits
// `isOnEdited(!isOn)` and the caller stores the value, which comes back through `isOn`.
AppCard {
    id: card

    property string title
    property var subtitle: null
    property string icon
    property color color: DesignTokens.accentPurple
    property bool isOn: false
    property var description: null

    signal isOnEdited(bool value)

    readonly property bool hasSubtitle: subtitle !== null && subtitle !== undefined
    readonly property bool hasDescription: description !== null && description !== undefined

    // The switch slides only when its own tap changed the value; a change made elsewhere
    // redraws it at once (the badge animates either way).
    property bool _switchAnimating: false

    function toggle() {
        _switchAnimating = true
        isOnEdited(!isOn)
        _switchAnimating = false
    }

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: KitHelpers.withOpacity(DesignTokens.shadow, 0.5), radius: 2, x: 0, y: 1 })

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            GradientCircle {
                id: badge
                objectName: "badge"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                fromColor: card.isOn ? card.color : DesignTokens.backgroundCard
                toColor: card.isOn ? KitHelpers.withOpacity(card.color, 0.7) : DesignTokens.backgroundCard
                strokeColor: card.isOn ? "transparent" : DesignTokens.border
                strokeWidth: 1
                SpringBehavior on fromColor { response: 0.3; dampingFraction: 0.6; bounce: false }
                SpringBehavior on toColor { response: 0.3; dampingFraction: 0.6; bounce: false }
                SpringBehavior on strokeColor { response: 0.3; dampingFraction: 0.6; bounce: false }

                Symbol {
                    objectName: "badgeSymbol"
                    anchors.centerIn: parent
                    name: card.icon
                    size: 18
                    color: card.isOn ? "white" : DesignTokens.textSecondary
                    SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4

                Text {
                    objectName: "titleText"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    font: DesignTokens.fontHeadline
                    color: DesignTokens.textPrimary
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "subtitleText"
                    Layout.fillWidth: true
                    visible: card.hasSubtitle
                    text: card.hasSubtitle ? card.subtitle : ""
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaption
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
                Accessible.name: card.title
                Accessible.checked: card.isOn
                onClicked: card.toggle()

                background: Rectangle {
                    objectName: "track"
                    radius: 16
                    antialiasing: true
                    color: card.isOn ? card.color : DesignTokens.backgroundCard
                    border.width: 1
                    border.color: card.isOn ? "transparent" : DesignTokens.border
                    SpringBehavior on color { active: card._switchAnimating; response: 0.3; dampingFraction: 0.6; bounce: false }
                }

                contentItem: Item {
                    Shadowed {
                        id: knob
                        objectName: "knob"
                        width: 26
                        height: 26
                        anchors.verticalCenter: parent.verticalCenter
                        x: (parent.width - width) / 2 + (card.isOn ? 10 : -10)
                        SpringBehavior on x { active: card._switchAnimating; response: 0.3; dampingFraction: 0.6 }
                        shadowColor: Qt.rgba(0, 0, 0, 0.1)
                        shadowRadius: 2
                        shadowY: 1
                        cornerRadius: width / 2

                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "white"
                            antialiasing: true
                        }
                    }
                }
            }
        }

        Text {
            objectName: "descriptionText"
            Layout.fillWidth: true
            visible: card.hasDescription
            text: card.hasDescription ? card.description : ""
            textFormat: Text.PlainText
            font: DesignTokens.fontCaption
            color: DesignTokens.textTertiary
            wrapMode: Text.Wrap
        }
    }
}
