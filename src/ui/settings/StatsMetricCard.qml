import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// One figure of the statistics overview: a gradient tile with a symbol over the value and its
// title, on a raised card.
Item {
    id: metric

    property string title
    property string value
    property string icon
    property color color: DesignTokens.accentPurple

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32

    Shadowed {
        anchors.fill: parent
        shadowColor: Qt.rgba(0, 0, 0, 0.1)
        shadowRadius: 4
        shadowY: 2
        cornerRadius: 16

        Rectangle {
            anchors.fill: parent
            radius: 16
            antialiasing: true
            color: DesignTokens.backgroundCard
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Shadowed {
            objectName: "iconTile"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            shadowColor: KitHelpers.withOpacity(metric.color, 0.3)
            shadowRadius: 6
            shadowY: 3
            cornerRadius: 12
            casterOpacity: metric.color.a * 0.85 // its gradient's mean

            GradientRoundedRect {
                anchors.fill: parent
                radius: 12
                fromColor: metric.color
                toColor: KitHelpers.withOpacity(metric.color, 0.7)
            }

            Symbol {
                anchors.centerIn: parent
                name: metric.icon
                size: 18
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "valueText"
                Layout.fillWidth: true
                text: metric.value
                textFormat: Text.PlainText
                font: DesignTokens.fontDisplay
                color: DesignTokens.textPrimary
                horizontalAlignment: Text.AlignHCenter
                // A figure too wide for the tile wraps at its own size.
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: metric.title
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
