import QtQuick

// The floor of a running second: one Text, 96 px bold, a countdown rewritten each second.
Rectangle {
    color: "#0d0d0d"

    property int remaining: 25 * 60

    Text {
        anchors.centerIn: parent
        text: Math.floor(parent.remaining / 60) + ":" + String(parent.remaining % 60).padStart(2, "0")
        color: "white"
        font.pixelSize: 96
        font.bold: true
    }

    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: parent.remaining = Math.max(0, parent.remaining - 1)
    }
}
