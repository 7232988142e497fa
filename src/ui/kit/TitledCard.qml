import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// An AppCard (padding 16, radius 12, never a shadow) with a title, an optional subtitle and,
// 16 below, its content. Content items stack in a column layout (use Layout.fillWidth).
AppCard {
    id: card

    property string title
    property var subtitle: null
    property font titleFont: DesignTokens.fontSectionTitle
    property font subtitleFont: DesignTokens.fontSectionSubtitle

    default property alias content: column.data

    readonly property bool hasSubtitle: subtitle !== null && subtitle !== undefined

    padding: 16
    cornerRadius: 12
    shadow: null

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 16

        ColumnLayout {
            objectName: "heading"
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font: card.titleFont
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                visible: card.hasSubtitle
                text: card.hasSubtitle ? card.subtitle : ""
                textFormat: Text.PlainText
                font: card.subtitleFont
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
