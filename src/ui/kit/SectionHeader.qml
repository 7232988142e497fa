import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// The heading of a settings group: a 44 x 44 gradient tile with a white symbol beside a title
// and an optional subtitle that wraps to its full height. Spans the width it is given.
Item {
    id: header

    property string title
    property var subtitle: null
    property string icon
    property color color: DesignTokens.accentPurple

    readonly property bool hasSubtitle: subtitle !== null && subtitle !== undefined

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 16

        Shadowed {
            objectName: "iconTile"
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignVCenter
            shadowColor: KitHelpers.withOpacity(header.color, 0.3)
            shadowRadius: 8
            shadowY: 4
            cornerRadius: 12
            casterOpacity: header.color.a * 0.85 // its gradient's mean

            GradientRoundedRect {
                anchors.fill: parent
                radius: 12
                fromColor: header.color
                toColor: KitHelpers.withOpacity(header.color, 0.7)
            }

            Symbol {
                anchors.centerIn: parent
                name: header.icon
                size: 20
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: header.title
                textFormat: Text.PlainText
                font: DesignTokens.fontSectionTitle
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                visible: header.hasSubtitle
                text: header.hasSubtitle ? header.subtitle : ""
                textFormat: Text.PlainText
                font: DesignTokens.fontCaptionMedium
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
