import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// A streak figure: a flame on a disc of `color` beside the number with its unit and the title
// under them, on a tinted, outlined card.
Item {
    id: streak

    property string title
    property string value
    property string subtitle
    property color color: DesignTokens.accentRed

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 12
        antialiasing: true
        color: KitHelpers.withOpacity(streak.color, 0.05)
        border.width: 1
        border.color: KitHelpers.withOpacity(streak.color, 0.2)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Rectangle {
            objectName: "badge"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            antialiasing: true
            color: streak.color

            Symbol {
                anchors.centerIn: parent
                name: "flame.fill"
                size: 16
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Row {
                spacing: 4

                Text {
                    id: valueText
                    objectName: "valueText"
                    text: streak.value
                    textFormat: Text.PlainText
                    font: DesignTokens.fontHeadline
                    color: DesignTokens.textPrimary
                }

                Text {
                    objectName: "subtitleText"
                    // On the number's baseline.
                    y: valueText.baselineOffset - baselineOffset
                    text: streak.subtitle
                    textFormat: Text.PlainText
                    font: DesignTokens.fontCaption
                    color: DesignTokens.textSecondary
                }
            }

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: streak.title
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textSecondary
                elide: Text.ElideRight
            }
        }
    }
}
