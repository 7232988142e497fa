import QtQuick
import QtQuick.Window
import Vorela.Kit
import Vorela.Main

// The timer ring at the progress values that matter, at the smallest, a middle and the largest
// size the full layout gives it, for people to look at (scripts/screenshot). The last column
// is a frame narrower than the ring's width: the ring shrinks to fit it.
Window {
    id: window
    visible: true
    title: "Vorela Ring Gallery"
    color: DesignTokens.backgroundPrimary
    width: grid.width + 48
    height: grid.height + 48

    readonly property var progresses: [0, 0.001, 0.25, 0.5, 0.999, 1]
    readonly property var sizes: [240, 320, 420]
    readonly property var modeColors: [Qt.rgba(0.5, 0.3, 0.9, 1), Qt.rgba(0.9, 0.5, 0.7, 1),
                                       Qt.rgba(0.3, 0.6, 0.9, 1)]

    Column {
        id: grid
        x: 24
        y: 24
        spacing: 28

        Repeater {
            model: window.sizes
            delegate: Row {
                id: row
                required property int modelData
                required property int index
                spacing: 28

                Repeater {
                    model: window.progresses
                    delegate: Item {
                        id: cell
                        required property real modelData
                        required property int index
                        width: row.modelData
                        height: row.modelData + 24

                        TimerRing {
                            width: row.modelData
                            height: row.modelData
                            progress: cell.modelData
                            lineWidth: Sizing.atLeast(6, 0.006, row.modelData / 0.28)
                            color: window.modeColors[(row.index + cell.index) % 3]
                        }
                        Text {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell.modelData
                            color: DesignTokens.textSecondary
                            font: DesignTokens.fontCaption
                        }
                    }
                }

                // A frame shorter than the ring is wide.
                Item {
                    width: row.modelData
                    height: row.modelData + 24
                    Rectangle {
                        width: parent.width
                        height: row.modelData * 0.6
                        color: "transparent"
                        border.color: DesignTokens.border
                        TimerRing {
                            anchors.fill: parent
                            progress: 0.7
                            lineWidth: 6
                        }
                    }
                }
            }
        }
    }
}
