import QtQuick
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Engine
import Vorela.Services

// Stand-in until the real view lands: the sound sheet's interface, a card with a close button.
Rectangle {
    id: sheet

    required property StatsManager statsManager
    required property AudioService audioService

    signal dismissRequested()

    implicitWidth: 520
    implicitHeight: 600
    color: DesignTokens.backgroundPrimary

    T.AbstractButton {
        objectName: "sheetCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        width: 24
        height: 24
        onClicked: sheet.dismissRequested()
        contentItem: Symbol { name: "xmark.circle.fill"; size: 24; color: DesignTokens.textTertiary; cutOutColor: DesignTokens.backgroundPrimary }
    }
}
