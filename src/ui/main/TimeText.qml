import QtQuick
import Vorela.Kit
import Vorela.Main

// The remaining time ("m:ss"). A tick (one second less) is set at once, as a running period
// makes one a second and nothing should be drawn between them; any other change (a reset, a
// skip, another mode) cross-fades over `seconds`. Drawn from glyph images made once (see
// GlyphText), with an optional soft shadow made from the same images.
Item {
    id: root

    property string text
    property real seconds: 0.2
    property font font
    property color color: "white"
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property point shadowOffset: Qt.point(0, 0)

    readonly property real contentWidth: current.contentWidth
    readonly property real contentHeight: current.contentHeight
    // Whether a cross-fade is under way (at rest the current text shows alone, fully).
    readonly property bool animating: current.opacity < 1 || (_flip ? first : second).opacity > 0
    // The text now shown, for readers of what it draws.
    readonly property GlyphText current: _flip ? second : first

    property bool _flip: false
    property bool _jumping: false
    property bool _ready: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    function _seconds(time) {
        const parts = /^(\d+):(\d\d)$/.exec(time)
        return parts ? Number(parts[1]) * 60 + Number(parts[2]) : NaN
    }

    onTextChanged: {
        if (!_ready)
            return
        const outgoing = current
        const incoming = _flip ? first : second
        const tick = _seconds(text) === _seconds(outgoing.text) - 1
        // Unseen, a change is not worth a frame; that includes a window not shown yet.
        if (tick || !Motion.animationsEnabled || !visible || !Window.window || !Window.window.visible) {
            _jumping = true
            outgoing.text = text
            outgoing.opacity = 1
            incoming.opacity = 0
            _jumping = false
            return
        }
        _jumping = true
        incoming.opacity = 0
        _jumping = false
        incoming.text = text
        _flip = !_flip
        incoming.opacity = 1
        outgoing.opacity = 0
    }

    // Two faces that take turns: the one coming in and the one going out.
    GlyphText {
        id: first
        anchors.centerIn: parent
        font: root.font
        color: root.color
        shadowColor: root.shadowColor
        shadowRadius: root.shadowRadius
        shadowOffset: root.shadowOffset
        visible: opacity > 0
        EaseBehavior on opacity { seconds: root.seconds; active: !root._jumping }
    }
    GlyphText {
        id: second
        anchors.centerIn: parent
        opacity: 0
        font: root.font
        color: root.color
        shadowColor: root.shadowColor
        shadowRadius: root.shadowRadius
        shadowOffset: root.shadowOffset
        visible: opacity > 0
        EaseBehavior on opacity { seconds: root.seconds; active: !root._jumping }
    }

    // Values, not bindings: the handler above swaps the two texts.
    Component.onCompleted: {
        first.text = text
        _ready = true
    }
}
