import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Kit

// One row of the settings sidebar: the section's symbol and title, on a highlight while it is
// the selected one. A tap emits `clicked`; the sidebar picks the section.
T.AbstractButton {
    id: item

    property int section
    property string symbolName
    property string title
    property bool isSelected: false

    readonly property color foreground: isSelected ? DesignTokens.textPrimary : DesignTokens.textSecondary

    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: title

    contentItem: RowLayout {
        spacing: 12

        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 16
            Layout.alignment: Qt.AlignVCenter

            Symbol {
                objectName: "rowSymbol"
                anchors.centerIn: parent
                name: item.symbolName
                size: 16
                color: item.foreground
                EaseBehavior on color { seconds: 0.2 }
            }
        }

        Text {
            objectName: "rowTitle"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: item.title
            textFormat: Text.PlainText
            font: DesignTokens.font(13, DesignTokens.fontWeightMedium)
            color: item.foreground
            elide: Text.ElideRight
            EaseBehavior on color { seconds: 0.2 }
        }
    }

    background: Rectangle {
        objectName: "highlight"
        radius: 8
        antialiasing: true
        // Clear as white at no opacity, so that the fade stays white.
        color: item.isSelected ? DesignTokens.overlaySelected : Qt.rgba(1, 1, 1, 0)
        EaseBehavior on color { seconds: 0.2 }
    }
}
