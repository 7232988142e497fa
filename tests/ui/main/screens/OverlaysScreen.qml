import QtQuick
import QtQuick.Window
import Vorela.Kit
import Vorela.Engine
import Vorela.Main
import Vorela.TestHarness

// The banner overlay and the sound sheet on the harness's objects, in the state named by
// `screenState` (see scripts/screenshot overlays): a banner of one type on a plain background,
// or the sheet as its presenter shows it, clamped to the window, with a selected and a playing
// tile.
Window {
    id: window
    width: 1000
    height: 750
    visible: true
    color: DesignTokens.backgroundPrimary

    function banner(type, title, message, actionText, actionIdentifier) {
        return function () {
            TestApp.showBanner(type, title, message, actionText, actionIdentifier)
            TestApp.settle()
        }
    }

    // State name → what it sets up once the views are made.
    readonly property var states: ({
        // The real report of a completed focus period.
        "sessionComplete": function () {
            TestApp.timerManager.toggleTimer()
            TestApp.advance(1501)
        },
        // The first focus period unlocks the first achievement, which waits behind its period.
        "achievementUnlocked": function () {
            TestApp.timerManager.toggleTimer()
            TestApp.advance(1501)
            const service = TestApp.notificationService
            service.dismissBanner(service.currentBanner.id)
            TestApp.advance(0.5)
        },
        "milestone": banner(Model.NotificationBannerType.milestone, "Milestone Reached! 🎯",
                            "50% progress on Focus Master. Just 5 more to unlock!", "View Progress",
                            "view_achievements"),
        "streakReminder": banner(Model.NotificationBannerType.streakReminder, "Keep your streak alive! 🔥",
                                 "You have focused 3 days in a row. One period today keeps the streak going.",
                                 "Start Focus", "start_focus_session"),
        "encouragement": banner(Model.NotificationBannerType.encouragement, "You're doing great! 👍",
                                "Two focus periods done today. A short break, then keep the momentum going."),
        "sheet": function () {
            sheetLoader.active = true
            const model = sheetLoader.item.model
            model.selectSound(Model.SoundOption.chime)
            model.playPreview(Model.SoundOption.sparkle)
        },
        // The end of the body: the last tile and the volume card.
        "sheetScrolled": function () {
            sheetLoader.active = true
            const model = sheetLoader.item.model
            model.selectSound(Model.SoundOption.gameShow)
            model.setVolume(55)
            scrollToEnd.start()
        },
    })

    NotificationBannerOverlay {
        id: overlay
        visible: !sheetLoader.active
        notificationService: TestApp.notificationService
    }

    // The presenter: a dimmed window under the sheet, which keeps to the window.
    Rectangle {
        anchors.fill: parent
        visible: sheetLoader.active
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Loader {
        id: sheetLoader
        anchors.centerIn: parent
        active: false
        sourceComponent: PremiumSoundPickerView {
            width: Math.min(implicitWidth, window.width)
            height: Math.min(implicitHeight, window.height)
            statsManager: TestApp.statsManager
            audioService: TestApp.audioService
        }
    }

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // Scrolls the sheet's body to its end once its layout has settled (before the page is grabbed).
    Timer {
        id: scrollToEnd
        interval: 300
        onTriggered: {
            const body = window.findNamed(sheetLoader.item, "body")
            body.contentY = Math.max(0, body.contentHeight - body.height)
        }
    }

    Component.onCompleted: {
        TestApp.reset()
        const setUp = states[screenState || "sessionComplete"]
        if (!setUp) {
            console.error("unknown screen state: " + screenState)
            Qt.exit(2)
            return
        }
        setUp()
    }
}
