import QtQuick
import Vorela.Kit

// A spring of `response` seconds and `dampingFraction`, drawn as an eased animation (see Motion).
// Set `bounce` false for colours: an overshoot would push their components out of range.
Behavior {
    id: behavior

    property real response: 0.3
    property real dampingFraction: 0.6
    property bool bounce: true
    // Lets a control animate only some changes (the toggle's switch animates only its own taps).
    property bool active: true

    enabled: active && Motion.animationsEnabled

    PropertyAnimation {
        duration: Motion.springDuration(behavior.response, behavior.dampingFraction)
        easing.type: behavior.bounce && behavior.dampingFraction < 1 ? Easing.OutBack : Easing.OutCubic
        easing.overshoot: Motion.springOvershoot(behavior.dampingFraction)
    }
}
