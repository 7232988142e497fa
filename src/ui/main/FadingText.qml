import QtQuick
import Vorela.Kit

// Plain text that cross-fades to each new text over `seconds` (for texts that change now and
// then: a quote, a greeting, the clock's minute). Between changes it is one Text and draws
// nothing more. Sized by its caller's width; `maximumWidth` caps the natural width, within
// which the text wraps.
Item {
    id: root

    property string text
    property real seconds: 0.5
    property font font
    property color color: DesignTokens.textPrimary
    property int horizontalAlignment: Text.AlignHCenter
    property int wrapMode: Text.NoWrap
    property int maximumLineCount: 2147483647
    property int elide: Text.ElideNone
    property real maximumWidth: Infinity
    // The Text now shown, for readers of what it draws (lines, truncation).
    readonly property Text currentText: _flip ? second : first

    property bool _flip: false
    property bool _jumping: false
    property bool _ready: false

    // The natural width of the text on one line, measured apart: a wrapping Text's own
    // implicit width follows the width it is given.
    implicitWidth: Math.min(maximumWidth, Math.ceil(metrics.implicitWidth))
    implicitHeight: currentText.implicitHeight

    onTextChanged: {
        if (!_ready)
            return
        const outgoing = currentText
        const incoming = _flip ? first : second
        // Unseen, a change is not worth a frame; that includes a window not shown yet, whose
        // first frame would open on the old text.
        if (!Motion.animationsEnabled || !visible || !Window.window || !Window.window.visible) {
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

    // Laid out as the faces are (font metrics alone come out a hair narrower, which would
    // wrap a quote that fits).
    Text {
        id: metrics
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: root.font
    }

    // Two faces that take turns: the one coming in and the one going out.
    Text {
        id: first
        width: root.width
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        wrapMode: root.wrapMode
        maximumLineCount: root.maximumLineCount
        elide: root.elide
        visible: opacity > 0 && text.length > 0
        EaseBehavior on opacity { seconds: root.seconds; active: !root._jumping }
    }
    Text {
        id: second
        opacity: 0
        width: root.width
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        wrapMode: root.wrapMode
        maximumLineCount: root.maximumLineCount
        elide: root.elide
        visible: opacity > 0 && text.length > 0
        EaseBehavior on opacity { seconds: root.seconds; active: !root._jumping }
    }

    // Values, not bindings: the handler above swaps the two texts.
    Component.onCompleted: {
        first.text = text
        _ready = true
    }
}
