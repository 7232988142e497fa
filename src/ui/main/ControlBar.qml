import QtQuick
import Vorela.Kit
import Vorela.Main
import Vorela.Shell
import Vorela.Engine

// The bar along the bottom of the full layout: the sound button on the left, the two faces in
// the middle, the compact, pin and settings buttons on the right. Its sizes come from the
// window's width `w`; its own width from whoever places it.
Item {
    id: bar

    required property real w
    required property MainWindowController controller
    required property TimerManager timerManager
    required property AppModeManager appModeManager
    required property WindowManager windowManager
    required property AppNavigationManager navigationManager

    signal soundPickerRequested()

    // The highlights take the timer's colour, in clock mode too.
    readonly property color modeColor: MainRules.modeColor(timerManager.currentMode)
    readonly property real buttonSide: Sizing.atLeast(44, 0.045, w)
    readonly property real symbolSize: Sizing.atLeast(18, 0.02, w)

    // Five children left to right, a stack's spacing between them: the left frame, a spacer, the
    // centre frame, a spacer, the right frame. The two spacers and the centre frame share what
    // the fixed frames leave.
    readonly property real stackSpacing: 8
    readonly property real leftFrameWidth: Sizing.atLeast(60, 0.08, w)
    readonly property real rightFrameWidth: Sizing.atLeast(120, 0.15, w)
    readonly property real flexibleShare: Math.max(0, (width - leftFrameWidth - rightFrameWidth - 4 * stackSpacing) / 3)

    implicitWidth: leftFrameWidth + rightFrameWidth + 4 * stackSpacing + centreGroup.width
    implicitHeight: buttonSide

    // One button of the bar: a symbol in a square, on a tinted circle while active.
    component BarButton: PlainButton {
        id: button

        property string symbolName
        property bool active: false
        readonly property color foreground: active ? bar.modeColor : KitHelpers.withOpacity("white", 0.6)
        readonly property color fill: active ? KitHelpers.withOpacity(bar.modeColor, 0.15) : "transparent"

        width: bar.buttonSide
        height: bar.buttonSide
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        focusPolicy: Qt.NoFocus
        scale: active ? 1.05 : 1
        SpringBehavior on scale { response: 0.3; dampingFraction: 0.6 }

        background: Rectangle {
            objectName: "barButtonCircle"
            radius: width / 2
            antialiasing: true
            color: button.fill
            SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
        }

        contentItem: Item {
            // Plain buttons dim while held.
            opacity: button.down ? 0.7 : 1

            Symbol {
                objectName: "barButtonSymbol"
                anchors.centerIn: parent
                name: button.symbolName
                size: bar.symbolSize
                color: button.foreground
                SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
            }
        }
    }

    // Left: leading in its frame.
    Item {
        id: leftFrame
        x: 0
        width: bar.leftFrameWidth
        height: bar.height

        BarButton {
            objectName: "soundButton"
            x: 0
            symbolName: "bell"
            onClicked: bar.soundPickerRequested()
        }
    }

    // Centre: centred in its frame, between the two spacers.
    Item {
        id: centreFrame
        x: bar.leftFrameWidth + 2 * bar.stackSpacing + bar.flexibleShare
        width: bar.flexibleShare
        height: bar.height

        Row {
            id: centreGroup
            anchors.centerIn: parent
            height: bar.height
            spacing: Sizing.atLeast(32, 0.04, bar.w)

            BarButton {
                objectName: "clockModeButton"
                symbolName: "house.fill"
                active: bar.appModeManager.currentMode === Model.AppMode.clock
                onClicked: bar.controller.setAppMode(Model.AppMode.clock)
            }

            BarButton {
                objectName: "timerModeButton"
                symbolName: "timer"
                active: bar.appModeManager.currentMode === Model.AppMode.pomodoro
                onClicked: bar.controller.setAppMode(Model.AppMode.pomodoro)
            }
        }
    }

    // Right: trailing in its frame; wider than the frame in a small window, it grows leftwards.
    Item {
        id: rightFrame
        x: bar.width - width
        width: bar.rightFrameWidth
        height: bar.height

        Row {
            anchors.right: parent.right
            height: bar.height
            spacing: Sizing.atLeast(16, 0.02, bar.w)

            BarButton {
                objectName: "compactButton"
                symbolName: "rectangle.compress.vertical"
                onClicked: bar.controller.toggleWindowFlag(MainWindowController.WindowFlag.compact)
            }

            BarButton {
                objectName: "pinButton"
                symbolName: bar.windowManager.isAlwaysOnTop ? "pin.fill" : "pin"
                active: bar.windowManager.isAlwaysOnTop
                onClicked: bar.controller.toggleWindowFlag(MainWindowController.WindowFlag.alwaysOnTop)
            }

            BarButton {
                objectName: "settingsButton"
                symbolName: "gearshape"
                active: bar.navigationManager.currentPage === Model.AppPage.settings
                onClicked: bar.controller.openSettings()
            }
        }
    }
}
