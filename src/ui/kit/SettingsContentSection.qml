import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// The body of a settings page: a 28 px bold title and a 14 px subtitle, then the content, pushed
// to the top. Takes the full width of its parent. Content items stack in a column layout (use
// Layout.fillWidth).
Item {
    id: section

    property string title
    property string subtitle

    default property alias content: contentColumn.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: 32

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: section.title
                textFormat: Text.PlainText
                font: DesignTokens.font(28, DesignTokens.fontWeightBold)
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                text: section.subtitle
                textFormat: Text.PlainText
                font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            id: contentColumn
            objectName: "content"
            Layout.fillWidth: true
            spacing: 0
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
