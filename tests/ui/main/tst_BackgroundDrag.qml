import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// Which presses move the window: a drag that starts where no item takes the press moves it by
// the pointer's travel; a press that a control takes works the control and leaves the window.
TestCase {
    id: testCase
    name: "BackgroundDrag"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    readonly property var window: testCase.Window.window

    function init() {
        TestApp.reset()
        TestApp.setMovableByBackground(window, true)
    }

    function cleanup() {
        TestApp.setMovableByBackground(window, false)
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function windowPlace() {
        return Qt.point(window.x, window.y)
    }

    // Presses `item` at (x, y), moves the pointer by (dx, dy) on the screen in `steps` steps
    // with the button held, wherever the window has gone meanwhile, and releases it there.
    function drag(item, x, y, dx, dy, steps) {
        const start = item.mapToGlobal(x, y)
        mousePress(item, x, y, Qt.LeftButton)
        const n = steps === undefined ? 6 : steps
        for (let step = 1; step <= n; ++step) {
            const at = item.mapFromGlobal(start.x + dx * step / n, start.y + dy * step / n)
            mouseMove(item, at.x, at.y, -1, Qt.LeftButton)
        }
        const end = item.mapFromGlobal(start.x + dx, start.y + dy)
        mouseRelease(item, end.x, end.y, Qt.LeftButton)
    }

    function grip(root, name) {
        const item = name ? findChild(root, name) : root
        verify(item, name)
        return item
    }

    Component {
        id: buttonComponent
        AppButton { title: "Save" }
    }
    Component {
        id: cardComponent
        AppCard { width: 300; height: 120 }
    }
    Component {
        id: toggleComponent
        ModernToggleCard { width: 420; title: "Auto-start"; icon: "play.circle.fill" }
    }
    Component {
        id: sliderComponent
        ModernVolumeSlider { width: 432; title: "Notification Volume"; volume: 50 }
    }
    Component {
        id: pickerComponent
        ModernDurationPicker { width: 420; title: "Focus Duration"; icon: "brain.head.profile"; value: 25 }
    }
    Component {
        id: expandedPickerComponent
        ModernDurationPicker {
            width: 420; title: "Long Break"; icon: "moon.stars.fill"; value: 15; isExpanded: true
        }
    }
    Component {
        id: gridComponent
        ModernCategoryGrid { width: 420; categories: ["focus", "wisdom"]; columns: 2 }
    }
    Component {
        id: fieldComponent
        ModernInputField { width: 400; label: "Name"; placeholder: "Your name" }
    }
    Component {
        id: scrollComponent
        SettingsScrollContainer {
            width: 400; height: 200
            Item { width: 400; height: 600 }
        }
    }
    Component {
        id: soundCardComponent
        PremiumSoundCard { width: 200; height: 220; name: "Sparkle"; emoji: "✨"; description: "Bright" }
    }
    Component {
        id: sidebarRowComponent
        SettingsSidebarItem { width: 220; title: "Sounds"; symbolName: "speaker.wave.2.fill" }
    }
    Component {
        id: mouseAreaComponent
        MouseArea { width: 200; height: 100 }
    }
    Component {
        id: hoverAreaComponent
        MouseArea { width: 200; height: 100; hoverEnabled: true; acceptedButtons: Qt.NoButton }
    }
    Component {
        id: hoverHandlerComponent
        Rectangle { width: 200; height: 100; color: "gray"; HoverHandler {} }
    }
    Component {
        id: rectangleComponent
        Rectangle { width: 200; height: 100; radius: 16; color: "gray" }
    }
    Component {
        id: textComponent
        Text { text: "25:00"; font.pixelSize: 60; color: "white" }
    }

    function test_aPressMovesTheWindowOnlyWhereNothingTakesIt_data() {
        return [
            { tag: "button", component: buttonComponent, taken: true },
            { tag: "switch of a toggle card", component: toggleComponent, part: "switch", taken: true },
            { tag: "slider thumb", component: sliderComponent, part: "thumb", taken: true },
            { tag: "duration picker's expand button", component: pickerComponent, part: "expandButton", taken: true },
            { tag: "duration picker's slider", component: expandedPickerComponent, part: "slider", taken: true },
            { tag: "duration picker's preset", component: expandedPickerComponent, part: "preset30", taken: true },
            { tag: "category tile", component: gridComponent, part: "tile0", taken: true },
            { tag: "input field", component: fieldComponent, part: "entry", taken: true },
            { tag: "scrolling page", component: scrollComponent, taken: true },
            { tag: "sound card", component: soundCardComponent, part: "tapArea", taken: true },
            { tag: "sound card's preview", component: soundCardComponent, part: "previewButton", taken: true },
            { tag: "sidebar row", component: sidebarRowComponent, taken: true },
            { tag: "plain MouseArea", component: mouseAreaComponent, taken: true },
            // A card is a pane, which keeps presses from what lies under it.
            { tag: "card's face", component: cardComponent, taken: true },
            { tag: "toggle card's title", component: toggleComponent, part: "titleText", taken: true },
            { tag: "rectangle", component: rectangleComponent, taken: false },
            { tag: "MouseArea taking no buttons", component: hoverAreaComponent, taken: false },
            { tag: "HoverHandler", component: hoverHandlerComponent, taken: false },
            { tag: "text", component: textComponent, taken: false },
            { tag: "bare background", component: null, taken: false },
        ]
    }

    function test_aPressMovesTheWindowOnlyWhereNothingTakesIt(data) {
        let item = testCase
        let x = 900
        let y = 700
        if (data.component) {
            const root = createTemporaryObject(data.component, testCase, { x: 40, y: 40 })
            verify(root)
            settle(root)
            item = grip(root, data.part)
            verify(item.visible && item.width > 0 && item.height > 0, "something to press")
            x = item.width / 2
            y = item.height / 2
        }
        const before = windowPlace()
        drag(item, x, y, 60, 30)
        const moved = Qt.point(window.x - before.x, window.y - before.y)
        compare(moved, data.taken ? Qt.point(0, 0) : Qt.point(60, 30))
    }

    // Works the control as well: the thumb follows the pointer.
    function test_theSliderThumbDragsTheVolume() {
        const slider = createTemporaryObject(sliderComponent, testCase, { x: 40, y: 40 })
        settle(slider)
        const edits = []
        slider.volumeEdited.connect((v) => edits.push(v))
        const thumb = grip(slider, "thumb")
        const before = windowPlace()
        drag(thumb, thumb.width / 2, thumb.height / 2, -100, 0, 10)
        compare(windowPlace(), before)
        verify(edits.length > 1, "the volume followed the drag")
        verify(edits[edits.length - 1] < 30, "the volume went down: " + edits)
    }

    // The card is dragged, not the window, and an upward fling still dismisses the banner.
    Component {
        id: overlayComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias overlay: overlay
            NotificationBannerOverlay {
                id: overlay
                notificationService: TestApp.notificationService
            }
        }
    }

    function test_theBannerCardFlingsWithoutMovingTheWindow() {
        const page = createTemporaryObject(overlayComponent, testCase)
        TestApp.showBanner(Model.NotificationBannerType.milestone, "Flung", "Away")
        TestApp.settle()
        const card = page.overlay.card
        verify(card)
        settle(card)
        const before = windowPlace()
        drag(card, 300, card.height / 2, 0, -80, 8)
        compare(windowPlace(), before)
        TestApp.advance(0.3)
        verify(!TestApp.notificationService.showingBanner, "the fling dismissed the banner")
    }

    // A click, or a press that stays within the drag distance, leaves the window where it is,
    // and nothing follows the pointer once the button is up.
    function test_aClickNeverMovesOrHoldsTheWindow_data() {
        const near = Qt.styleHints.startDragDistance - 1
        return [
            { tag: "click", dx: 0, dy: 0 },
            { tag: "within the drag distance across", dx: near, dy: 0 },
            { tag: "within the drag distance down", dx: 0, dy: near },
        ]
    }

    function test_aClickNeverMovesOrHoldsTheWindow(data) {
        const before = windowPlace()
        drag(testCase, 900, 700, data.dx, data.dy, 3)
        compare(windowPlace(), before)
        // The pointer wanders with no button held.
        for (let step = 1; step <= 4; ++step)
            mouseMove(testCase, 900 - 30 * step, 700 - 20 * step)
        compare(windowPlace(), before)
    }

    // Past the drag distance the window keeps the point that was pressed under the pointer,
    // there and back; it stops with the release.
    function test_theWindowFollowsThePointerFromThePress() {
        const before = windowPlace()
        const start = testCase.mapToGlobal(900, 700)
        mousePress(testCase, 900, 700, Qt.LeftButton)
        const path = [Qt.point(4, 2), Qt.point(40, 10), Qt.point(-25, 70), Qt.point(-60, -35)]
        for (const p of path) {
            const at = testCase.mapFromGlobal(start.x + p.x, start.y + p.y)
            mouseMove(testCase, at.x, at.y, -1, Qt.LeftButton)
            const expected = Math.abs(p.x) + Math.abs(p.y) < Qt.styleHints.startDragDistance && p === path[0]
                ? Qt.point(0, 0) : p
            compare(Qt.point(window.x - before.x, window.y - before.y), expected)
        }
        const end = testCase.mapFromGlobal(start.x - 60, start.y - 35)
        mouseRelease(testCase, end.x, end.y, Qt.LeftButton)
        const released = windowPlace()
        mouseMove(testCase, end.x + 50, end.y + 50)
        compare(windowPlace(), released)
    }

    function test_aWindowNotMovableStaysPut() {
        TestApp.setMovableByBackground(window, false)
        const before = windowPlace()
        drag(testCase, 900, 700, 60, 30)
        compare(windowPlace(), before)
    }
}
