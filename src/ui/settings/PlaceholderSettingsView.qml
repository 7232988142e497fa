import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// The page of a section that has nothing to set yet.
Item {
    id: page

    property string title

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 40
        spacing: 32

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: page.title
                textFormat: Text.PlainText
                font: DesignTokens.font(28, DesignTokens.fontWeightBold)
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                text: "Coming soon..."
                textFormat: Text.PlainText
                font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
