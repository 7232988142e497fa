import QtQuick
import QtQuick.Window
import Vorela.Kit

// Every symbol name the views use, drawn at the sizes they use it, with its name: to check by
// eye that each reads as what it names, outlined or filled as its name says
// (scripts/screenshot symbols).
Window {
    id: window
    visible: true
    title: "Vorela Symbols"
    color: DesignTokens.backgroundPrimary
    width: 1240
    height: grid.implicitHeight + 48

    readonly property var names: KitHelpers.symbolNames()

    Grid {
        id: grid
        x: 24
        y: 24
        columns: 6
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            model: window.names

            Rectangle {
                required property string modelData
                width: 192
                height: 64
                radius: 8
                color: DesignTokens.backgroundCard

                Row {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: modelData
                        size: 32
                        color: DesignTokens.textPrimary
                    }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: modelData
                        size: 18
                        color: DesignTokens.accentPurple
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 110
                        text: modelData
                        wrapMode: Text.WrapAnywhere
                        font: DesignTokens.fontCaptionMedium
                        color: DesignTokens.textSecondary
                    }
                }
            }
        }
    }
}
