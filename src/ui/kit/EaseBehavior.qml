import QtQuick
import Vorela.Kit

// An ease-in-out animation of `seconds` (see Motion).
Behavior {
    id: behavior

    property real seconds: 0.2
    property bool active: true

    enabled: active && Motion.animationsEnabled

    PropertyAnimation {
        duration: Motion.easeDuration(behavior.seconds)
        easing.type: Easing.InOutQuad
    }
}
