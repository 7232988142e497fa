import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// The About page. Its version is the page's own ("1.0.1"); the sidebar's footer reads 1.0.0.
Item {
    id: page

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
                text: "About"
                textFormat: Text.PlainText
                font: DesignTokens.font(28, DesignTokens.fontWeightBold)
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitleText"
                Layout.fillWidth: true
                text: "VorelaTimer - Your Focus Companion"
                textFormat: Text.PlainText
                font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                color: DesignTokens.textSecondary
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 16

            Text {
                objectName: "versionText"
                Layout.fillWidth: true
                text: "Version 1.0.1"
                textFormat: Text.PlainText
                font: DesignTokens.font(16, DesignTokens.fontWeightSemibold)
                color: DesignTokens.textPrimary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "builtWithText"
                Layout.fillWidth: true
                text: "Built with Qt for Linux"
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
