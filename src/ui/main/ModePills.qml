import QtQuick
import Vorela.Engine
import Vorela.Main

// The three timer modes as pills, in their order; a tap on any of them, the selected one too,
// sets the timer's mode (which stops a period that runs and starts the mode afresh).
Row {
    id: pills

    required property TimerManager timerManager
    property real w
    property real h

    spacing: Sizing.atLeast(12, 0.015, w)

    Repeater {
        model: ModelText.timerModes
        delegate: ModePill {
            required property int modelData
            objectName: "pill_" + ModelText.timerModeLabel(modelData)
            mode: modelData
            selected: pills.timerManager.currentMode === modelData
            w: pills.w
            h: pills.h
            onPicked: mode => pills.timerManager.setMode(mode)
        }
    }
}
