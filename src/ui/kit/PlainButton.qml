import QtQuick

// A button of a plain item and a mouse area, for the controls the window's first frame shows:
// the templates module would cost megabytes of the window's memory before anything else used
// it. It keeps what those controls use of a template button: `clicked`, `pressed`/`down` (held
// and over the button), a `contentItem` within the paddings and a `background` under it, focus
// taken on a click unless `focusPolicy` says otherwise, and Space to press while focused.
Item {
    id: control

    property Item contentItem: null
    property Item background: null

    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    // The content's room, set by _place().
    property real availableWidth: 0
    property real availableHeight: 0
    readonly property real implicitContentWidth: contentItem ? contentItem.implicitWidth : 0
    readonly property real implicitContentHeight: contentItem ? contentItem.implicitHeight : 0

    property int focusPolicy: Qt.StrongFocus
    readonly property bool pressed: area.containsPress || _spaceHeld
    readonly property bool down: pressed
    property bool _spaceHeld: false

    signal clicked()

    activeFocusOnTab: (focusPolicy & Qt.TabFocus) !== 0
    Accessible.role: Accessible.Button
    Accessible.onPressAction: clicked()

    // Placed by assignment, as a template control places them, not by bindings: a content
    // item whose implicit size follows its width would make a loop through the button's own.
    function _place() {
        availableWidth = Math.max(0, width - leftPadding - rightPadding)
        availableHeight = Math.max(0, height - topPadding - bottomPadding)
        if (contentItem) {
            contentItem.x = leftPadding
            contentItem.y = topPadding
            contentItem.width = availableWidth
            contentItem.height = availableHeight
        }
        if (background) {
            background.width = width
            background.height = height
        }
    }
    onContentItemChanged: {
        if (contentItem)
            contentItem.parent = control
        _place()
    }
    onBackgroundChanged: {
        if (background) {
            background.parent = control
            background.z = -1
        }
        _place()
    }
    onWidthChanged: _place()
    onHeightChanged: _place()
    onLeftPaddingChanged: _place()
    onRightPaddingChanged: _place()
    onTopPaddingChanged: _place()
    onBottomPaddingChanged: _place()

    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space || event.isAutoRepeat)
            return
        _spaceHeld = true
        event.accepted = true
    }
    Keys.onReleased: (event) => {
        if (event.key !== Qt.Key_Space || event.isAutoRepeat || !_spaceHeld)
            return
        _spaceHeld = false
        event.accepted = true
        control.clicked()
    }
    onActiveFocusChanged: if (!activeFocus) _spaceHeld = false

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: if ((control.focusPolicy & Qt.ClickFocus) !== 0) control.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: control.clicked()
    }
}
