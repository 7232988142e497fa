import QtQuick
import QtQuick.Templates as T
import Vorela.Kit
import Vorela.Main
import Vorela.Shell
import Vorela.Engine

// The compact panel: in pomodoro mode the remaining time, a start/pause capsule, a thin progress
// bar and four session dots; in clock mode the time and the date. The button in the top-left
// corner goes back to the full window.
Item {
    id: compactView

    required property real w
    required property real h
    required property MainWindowController controller
    required property TimerManager timerManager
    required property AppModeManager appModeManager
    required property WindowManager windowManager

    readonly property bool pomodoro: appModeManager.currentMode === Model.AppMode.pomodoro
    readonly property color modeColor: MainRules.modeColor(timerManager.currentMode)
    readonly property bool running: timerManager.isActive && !timerManager.isPaused
    readonly property bool showsProgress: pomodoro && timerManager.isActive && timerManager.progress > 0

    // Top to bottom: the bar, a spacer, the centre, a spacer, the dots; the centre sits midway
    // between the bar and the dots.
    readonly property real topBand: showsProgress ? 3 : 0
    readonly property real bottomBand: pomodoro ? sessionDots.height + 12 : 0

    // Made at each appearance, so the bar starts where the period stands.
    Loader {
        id: progressBar
        objectName: "compactProgressBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 3
        active: compactView.showsProgress
        sourceComponent: Rectangle {
            color: compactView.modeColor
            transform: Scale { xScale: follower.value }

            // The timer's ticks move the bar by a pixel or less and land at once; a larger step
            // eases over a second.
            ProgressFollower {
                id: follower
                target: compactView.timerManager.progress
                extent: progressBar.width
                regularStep: 1 / Math.max(1, compactView.timerManager.totalDuration)
            }
        }
    }

    Loader {
        id: centre
        x: (parent.width - width) / 2
        y: compactView.topBand
           + (parent.height - compactView.topBand - compactView.bottomBand - height) / 2
        sourceComponent: compactView.pomodoro ? compactTimer : compactClock
    }

    Component {
        id: compactTimer

        Column {
            objectName: "compactTimer"
            spacing: 16

            TimeText {
                objectName: "compactTime"
                anchors.horizontalCenter: parent.horizontalCenter
                text: compactView.timerManager.formattedTime
                seconds: 0.3
                color: DesignTokens.textPrimary
                font.family: DesignTokens.fontFamily
                font.pixelSize: Sizing.atMost(60, 0.25, compactView.w)
                font.weight: Font.Black
                font.letterSpacing: 1
            }

            T.Button {
                id: capsule
                objectName: "startPauseCapsule"
                anchors.horizontalCenter: parent.horizontalCenter
                focusPolicy: Qt.NoFocus
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 8
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                // "Start" and "Pause" differ by a few pixels; the change springs with the run state.
                SpringBehavior on implicitWidth { response: 0.3; dampingFraction: 0.6 }
                text: compactView.running ? "Pause" : "Start"
                readonly property string symbolName: compactView.running ? "pause.fill" : "play.fill"
                opacity: down ? 0.7 : 1

                onClicked: compactView.timerManager.toggleTimer()

                contentItem: Row {
                    spacing: 6

                    Symbol {
                        objectName: "capsuleSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        name: capsule.symbolName
                        size: 12
                        color: "white"
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: capsule.text
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: DesignTokens.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }

                background: Rectangle {
                    objectName: "capsuleFill"
                    radius: 16
                    color: compactView.modeColor
                    antialiasing: true
                }
            }
        }
    }

    Component {
        id: compactClock

        Column {
            objectName: "compactClock"
            spacing: 4

            // Runs only while the clock is on screen.
            MinuteClock { id: minuteClock }

            Text {
                objectName: "compactClockTime"
                anchors.horizontalCenter: parent.horizontalCenter
                text: minuteClock.timeText
                textFormat: Text.PlainText
                color: DesignTokens.textPrimary
                font.family: DesignTokens.fontFamily
                font.pixelSize: Sizing.atMost(48, 0.2, compactView.w)
                font.weight: Font.Black
                font.letterSpacing: 1
            }

            Text {
                objectName: "compactClockDate"
                anchors.horizontalCenter: parent.horizontalCenter
                text: minuteClock.dateText
                textFormat: Text.PlainText
                color: DesignTokens.textSecondary
                font.family: DesignTokens.fontFamily
                font.pixelSize: Sizing.atMost(12, 0.08, compactView.w)
                font.weight: Font.Medium
            }
        }
    }

    Row {
        id: sessionDots
        objectName: "sessionDots"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 4
        visible: compactView.pomodoro

        Repeater {
            model: 4

            Rectangle {
                required property int index
                objectName: "sessionDot" + index
                width: 4
                height: 4
                radius: 2
                antialiasing: true
                // Not modulo four: from the fourth period on all four are filled.
                color: index < compactView.timerManager.sessionsCompleted
                       ? compactView.modeColor
                       : KitHelpers.withOpacity(DesignTokens.textTertiary, 0.3)
                EaseBehavior on color { seconds: 0.3 }
            }
        }
    }

    T.Button {
        id: expandButton
        objectName: "expandButton"
        x: 20
        y: 20
        width: 28
        height: 28
        focusPolicy: Qt.NoFocus
        opacity: down ? 0.7 : 1

        onClicked: compactView.controller.toggleWindowFlag(MainWindowController.WindowFlag.compact)

        contentItem: Item {
            Symbol {
                anchors.centerIn: parent
                name: "arrow.up.left.and.arrow.down.right"
                size: 14
                color: DesignTokens.textPrimary
            }
        }

        background: Rectangle {
            radius: width / 2
            antialiasing: true
            color: DesignTokens.backgroundCard
        }
    }
}
