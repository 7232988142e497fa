import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// One tip of a page's tips card: a badge that turns into a checkmark once the tip is met, the
// tip and its explanation. The page decides `met`; the row only shows it. The row is padded 4
// at the top and the bottom around whichever is taller, the badge or the texts.
Item {
    id: row

    property string icon
    property string title
    property string description
    property color color: DesignTokens.accentPurple
    property bool met: false

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 8

    RowLayout {
        id: content
        y: 4
        width: row.width
        spacing: 16

        Rectangle {
            id: badge
            objectName: "badge"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            antialiasing: true
            color: row.met ? row.color : DesignTokens.backgroundSecondary
            SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }

            Symbol {
                objectName: "badgeSymbol"
                anchors.centerIn: parent
                name: row.met ? "checkmark" : row.icon
                size: 16
                color: row.met ? "white" : DesignTokens.textTertiary
                SpringBehavior on color { response: 0.3; dampingFraction: 0.7; bounce: false }
            }
        }

        ColumnLayout {
            objectName: "texts"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.family: DesignTokens.fontCallout.family
                font.pixelSize: DesignTokens.fontCallout.pixelSize
                font.weight: DesignTokens.fontCallout.weight
                font.strikeout: row.met
                color: row.met ? DesignTokens.textSecondary : DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "descriptionText"
                Layout.fillWidth: true
                text: row.description
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textTertiary
                wrapMode: Text.Wrap
            }
        }
    }
}
