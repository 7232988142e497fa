import QtQuick
import Vorela.Kit
import Vorela.Main

// A round button of the timer's controls: the primary one is a white disc with a black symbol,
// the others a faint disc with a white symbol. The caller's action is `onClicked`.
PlainButton {
    id: button

    property string symbol
    property bool primary: false
    property real w

    readonly property real side: Sizing.atLeast(56, 0.06, w)

    implicitWidth: side
    implicitHeight: side

    contentItem: Item {
        Symbol {
            objectName: "controlSymbol"
            anchors.centerIn: parent
            name: button.symbol
            size: Sizing.atLeast(18, 0.02, button.w)
            color: button.primary ? "black" : "white"
        }
    }

    background: Rectangle {
        objectName: "controlDisc"
        radius: width / 2
        antialiasing: true
        color: button.primary ? "white" : Qt.rgba(1, 1, 1, 0.08)
    }
}
