import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// One achievement of the card's grid: its icon on a disc over its title, in colour once
// unlocked, grey and half transparent before.
Item {
    id: badge

    property string icon
    property string title
    property bool unlocked: false

    // The locked look: the framed icon without colour, at half opacity.
    readonly property real grayscale: unlocked ? 0 : 1

    implicitWidth: column.implicitWidth + 12
    implicitHeight: column.implicitHeight + 12

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        Item {
            id: framedIcon
            objectName: "framedIcon"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 36
            implicitHeight: 36
            opacity: badge.unlocked ? 1 : 0.5
            layer.enabled: badge.grayscale > 0 && GraphicsInfo.api !== GraphicsInfo.Software
            // Compiled with the program: nothing is compiled while the window runs.
            layer.effect: ShaderEffect {
                property real desaturation: badge.grayscale
                fragmentShader: "qrc:/qt-project.org/imports/Vorela/Settings/shaders/desaturate.frag.qsb"
            }

            Rectangle {
                objectName: "iconDisc"
                anchors.fill: parent
                radius: width / 2
                antialiasing: true
                color: badge.unlocked ? KitHelpers.withOpacity(DesignTokens.accentOrange, 0.2)
                                      : DesignTokens.backgroundSecondary
            }

            Text {
                objectName: "iconText"
                anchors.centerIn: parent
                text: badge.icon
                textFormat: Text.PlainText
                font: DesignTokens.font(20, DesignTokens.fontWeightRegular)
                color: DesignTokens.textPrimary
            }
        }

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            text: badge.title
            textFormat: Text.PlainText
            font: DesignTokens.fontCaptionSmall
            color: badge.unlocked ? DesignTokens.textPrimary : DesignTokens.textTertiary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
