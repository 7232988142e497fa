import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// A block of a settings page that appears and disappears with a setting, under a spring
// (0.4, 0.8): it fades in from a scale of 0.95 and fades out to a scale of 1.05 (`enterScale`,
// `exitScale`) while it gives up or takes its height, so the blocks below move into place. Place
// it in a column of spacing 0 whose other items keep their distance with a top margin; `gap` is
// the space above the block, given up as it folds so that nothing jumps when it is gone (a
// negative margin does not take back a column's spacing at its first item). Its content stacks
// in a column (`spacing`, 16 by default).
Item {
    id: block

    property bool shown: true
    property real gap: 0
    property real enterScale: 0.95
    property real exitScale: 1.05
    property alias spacing: body.spacing
    default property alias content: body.data

    // 1 while shown, 0 once gone; between the two only during a transition.
    property real reveal: 1
    readonly property bool transitioning: enter.running || leave.running
    // On screen: shown, or still coming or going. Content made only while present follows this.
    readonly property bool present: reveal > 0 || enter.running

    Layout.fillWidth: true
    Layout.topMargin: gap * reveal
    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight * reveal
    visible: present
    clip: transitioning

    Component.onCompleted: reveal = shown ? 1 : 0

    onShownChanged: {
        enter.stop()
        leave.stop()
        if (!Motion.animationsEnabled) {
            reveal = shown ? 1 : 0
            body.opacity = 1
            body.scale = 1
            return
        }
        if (shown) {
            // From nothing; a block turned back halfway out returns from where it is.
            if (reveal === 0) {
                body.opacity = 0
                body.scale = block.enterScale
            }
            enter.start()
        } else {
            leave.start()
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: block; property: "reveal"; to: 1; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: body; property: "opacity"; to: 1; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: body; property: "scale"; to: 1; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
    }

    ParallelAnimation {
        id: leave
        NumberAnimation { target: block; property: "reveal"; to: 0; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: body; property: "opacity"; to: 0; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        NumberAnimation { target: body; property: "scale"; to: block.exitScale; duration: Motion.springDuration(0.4, 0.8); easing.type: Easing.OutCubic }
        // The next showing starts from its own entry scale.
        onFinished: body.scale = 1
    }

    ColumnLayout {
        id: body
        objectName: "body"
        width: parent.width
        spacing: 16
    }
}
