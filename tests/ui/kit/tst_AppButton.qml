import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "AppButton"
    width: 600
    height: 400
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    Component {
        id: buttonComponent
        AppButton { title: "Start" }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }

    function makeButton(properties) {
        const button = createTemporaryObject(buttonComponent, testCase, properties)
        settle(button)
        verify(button)
        clickSpy.clear()
        clickSpy.target = button
        return button
    }

    function test_clickRunsTheActionOnce() {
        const button = makeButton({})
        mouseClick(button)
        compare(clickSpy.count, 1)
    }

    function test_disabledButtonIgnoresClicks_data() {
        return [
            { tag: "primary", style: Kit.ButtonStyle.primary },
            { tag: "secondary", style: Kit.ButtonStyle.secondary },
            { tag: "destructive", style: Kit.ButtonStyle.destructive },
            { tag: "ghost", style: Kit.ButtonStyle.ghost },
        ]
    }

    function test_disabledButtonIgnoresClicks(data) {
        const button = makeButton({ style: data.style, isEnabled: false })
        verify(!button.enabled)
        mouseClick(button)
        keyClick(Qt.Key_Space)
        compare(clickSpy.count, 0)
        verify(Helpers.sameColor(button.look.text, DesignTokens.textDisabled), "" + button.look.text + " vs " + DesignTokens.textDisabled)
    }

    function test_sizesShareOneScale_data() {
        return [
            { tag: "small", size: Kit.ButtonSize.small, height: 32, radius: 6, font: 12, icon: 14 },
            { tag: "medium", size: Kit.ButtonSize.medium, height: 44, radius: 8, font: 14, icon: 16 },
            { tag: "large", size: Kit.ButtonSize.large, height: 56, radius: 12, font: 16, icon: 18 },
        ]
    }

    function test_sizesShareOneScale(data) {
        // A large secondary and a large destructive button have the same frame.
        const secondary = makeButton({ size: data.size, style: Kit.ButtonStyle.secondary, "icon.name": "trash" })
        const destructive = makeButton({ size: data.size, style: Kit.ButtonStyle.destructive, "icon.name": "trash" })
        for (const button of [secondary, destructive]) {
            compare(button.height, data.height)
            compare(findChild(button, "buttonFill").radius, data.radius)
            compare(button.labelFont.pixelSize, data.font)
            compare(button.metrics.iconSize, data.icon)
        }
        compare(secondary.leftPadding, destructive.leftPadding)
        compare(secondary.topPadding, destructive.topPadding)
        compare(secondary.width, destructive.width)
        compare(findChild(secondary, "buttonFill").border.width, 1)
        compare(findChild(destructive, "buttonFill").border.width, 0)
    }

    function test_iconIsOptionalWithoutALeadingGap() {
        const plain = makeButton({ title: "Save" })
        const withIcon = makeButton({ title: "Save", "icon.name": "checkmark" })
        compare(plain.implicitContentWidth, withIcon.implicitContentWidth - 8 - withIcon.metrics.iconSize)
        compare(plain.width, plain.implicitContentWidth + 2 * 20)
    }

    function test_pressScalesTheButton() {
        const button = makeButton({ style: Kit.ButtonStyle.primary })
        compare(button.scale, 1)
        compare(button.look.shadowRadius, 4)
        mousePress(button)
        compare(button.scale, 0.96)
        compare(button.look.shadowRadius, 2)
        compare(button.look.shadowY, 1)
        mouseRelease(button)
        compare(button.scale, 1)
        compare(clickSpy.count, 1)
    }

    function test_disabledLooks() {
        const primary = makeButton({ style: Kit.ButtonStyle.primary, isEnabled: false })
        compare(primary.look.shadowRadius, 0)
        fuzzyCompare(primary.look.fillTop.a, 0.06, 0.001)
        fuzzyCompare(primary.look.fillBottom.a, 0.054, 0.001)
        const ghost = makeButton({ style: Kit.ButtonStyle.ghost, isEnabled: false })
        compare(ghost.look.fillTop.a, 0)
    }

    function test_longTitleMakesTheButtonTaller() {
        const button = makeButton({ title: "A title far too long to fit on one line of this button", width: 140 })
        verify(button.height > button.metrics.minimumHeight, "height " + button.height)
        const single = makeButton({ title: "Short" })
        compare(single.height, single.metrics.minimumHeight)
    }

    function test_aMisspeltStyleIsAnErrorNotASilentDefault() {
        const button = makeButton({})
        let refused = false
        try {
            button.style = Kit.ButtonStyle.primry
        } catch (error) {
            refused = true
        }
        verify(refused, "undefined is no style")
        compare(button.style, Kit.ButtonStyle.primary)
    }
}
