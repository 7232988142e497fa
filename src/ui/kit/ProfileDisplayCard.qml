import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// The profile summary: an avatar with the name's initials, the name (or an invitation to add
// one) with a subtitle line, and a pencil button that emits `edit`.
AppCard {
    id: card

    property string name
    property var subtitle: null

    signal edit()

    readonly property bool hasName: name.length > 0
    readonly property bool hasSubtitle: subtitle !== null && subtitle !== undefined

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: KitHelpers.withOpacity(DesignTokens.shadow, 0.5), radius: 2, x: 0, y: 1 })

    RowLayout {
        anchors.fill: parent
        spacing: 16

        Shadowed {
            objectName: "avatar"
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            shadowColor: KitHelpers.withOpacity(DesignTokens.accentPurple, 0.3)
            shadowRadius: 8
            shadowY: 4
            cornerRadius: width / 2
            casterOpacity: 0.85 // its gradient's mean

            GradientCircle {
                anchors.fill: parent
                fromColor: DesignTokens.accentPurple
                toColor: KitHelpers.withOpacity(DesignTokens.accentPurple, 0.7)
            }

            Text {
                objectName: "initialsText"
                anchors.centerIn: parent
                text: KitHelpers.initials(card.name)
                textFormat: Text.PlainText
                font: DesignTokens.font(24, DesignTokens.fontWeightBold)
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "nameText"
                Layout.fillWidth: true
                text: card.hasName ? card.name : "Add your name"
                textFormat: Text.PlainText
                font: card.hasName ? DesignTokens.fontSectionTitle : DesignTokens.fontCallout
                color: card.hasName ? DesignTokens.textPrimary : DesignTokens.textTertiary
                elide: Text.ElideRight
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                visible: card.hasName
                text: card.hasSubtitle ? card.subtitle : "Focus Master"
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionMedium
                color: DesignTokens.textSecondary
                elide: Text.ElideRight
            }
        }

        T.AbstractButton {
            objectName: "editButton"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 32
            implicitHeight: 32
            onClicked: card.edit()
            Accessible.name: "Edit"

            background: Rectangle {
                radius: width / 2
                color: DesignTokens.backgroundCard
            }
            contentItem: Symbol {
                objectName: "editSymbol"
                name: "pencil.circle.fill"
                size: 24
                color: DesignTokens.accentPurple
                cutOutColor: DesignTokens.backgroundCard
            }
        }
    }
}
