import QtQuick
import Vorela.Kit

// A part of the full layout that comes and goes with a condition (`shown`): it fades, and scales
// and slides from where it enters and to where it leaves, which may differ (the faces grow in
// from one size and shrink out to another). Hidden, it is not drawn and keeps its place in no
// layout; while it leaves it stays where it was. Each change eases over `seconds`; with the
// kit's animations off, or `animated` off, it lands at once.
Item {
    id: presence

    property bool shown: true
    property real seconds: 0.4
    property bool animated: true
    property real insertScale: 1
    property real removeScale: 1
    // Vertical offsets it enters from and leaves to.
    property real insertShift: 0
    property real removeShift: 0

    // -1 about to enter, 0 shown, 1 gone; in between while it moves.
    property real phase: 0
    property bool _jumping: false

    readonly property real _entering: phase < 0 ? -phase : 0
    readonly property real _leaving: phase > 0 ? phase : 0

    function _place(value) {
        _jumping = true
        phase = value
        _jumping = false
    }

    onShownChanged: {
        if (shown) {
            // From where it is when it turns back halfway out, else from its way in.
            if (phase >= 1)
                _place(-1)
            phase = 0
        } else {
            phase = 1
        }
    }
    Component.onCompleted: _place(shown ? 0 : 1)

    // Nothing moves where nobody sees it (a page that is not shown).
    EaseBehavior on phase {
        seconds: presence.seconds
        active: presence.animated && !presence._jumping && presence.parent !== null && presence.parent.visible
    }

    visible: phase > -1 && phase < 1
    opacity: 1 - Math.abs(phase)
    scale: 1 + (insertScale - 1) * _entering + (removeScale - 1) * _leaving
    transform: Translate { y: presence.insertShift * presence._entering + presence.removeShift * presence._leaving }
}
