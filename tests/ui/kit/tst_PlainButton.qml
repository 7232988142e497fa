import QtQuick
import QtTest
import Vorela.Kit

TestCase {
    id: testCase
    name: "PlainButton"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: buttonComponent
        PlainButton {
            x: 20
            y: 20
            leftPadding: 12
            rightPadding: 8
            topPadding: 5
            bottomPadding: 3
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            contentItem: Text { text: "Label"; font.pixelSize: 20 }
            background: Rectangle { color: "black" }
        }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }

    function makeButton(properties) {
        const button = createTemporaryObject(buttonComponent, testCase, properties)
        verify(button)
        clickSpy.clear()
        clickSpy.target = button
        return button
    }

    function test_theContentSitsWithinThePaddingsOverTheBackground() {
        const button = makeButton({})
        const text = button.contentItem
        verify(text.implicitWidth > 0)
        compare(button.width, text.implicitWidth + 20)
        compare(button.height, text.implicitHeight + 8)
        compare(text.parent, button)
        compare(Qt.rect(text.x, text.y, text.width, text.height), Qt.rect(12, 5, text.implicitWidth, text.implicitHeight))
        compare(button.background.parent, button)
        compare(Qt.rect(button.background.x, button.background.y, button.background.width, button.background.height),
                Qt.rect(0, 0, button.width, button.height))
        verify(button.background.z < text.z)

        button.width = 200
        button.leftPadding = 30
        compare(text.x, 30)
        compare(text.width, 200 - 30 - 8)
        compare(button.background.width, 200)
    }

    // Held down while pressed over it; a release over it clicks, one that slid off does not.
    function test_aClickIsAPressAndAReleaseOverTheButton() {
        const button = makeButton({})
        mousePress(button, 5, 5)
        verify(button.down)
        mouseRelease(button, 5, 5)
        verify(!button.down)
        compare(clickSpy.count, 1)

        mousePress(button, 5, 5)
        mouseMove(button, button.width + 40, 5)
        verify(!button.down)
        mouseRelease(button, button.width + 40, 5)
        compare(clickSpy.count, 1)

        button.enabled = false
        mouseClick(button)
        compare(clickSpy.count, 1)
    }

    function test_aClickTakesTheFocusAndSpacePressesTheFocusedButton_data() {
        return [
            { tag: "strong focus", policy: Qt.StrongFocus, focused: true, tab: true },
            { tag: "no focus", policy: Qt.NoFocus, focused: false, tab: false },
        ]
    }

    function test_aClickTakesTheFocusAndSpacePressesTheFocusedButton(data) {
        const button = makeButton({ focusPolicy: data.policy })
        compare(button.activeFocusOnTab, data.tab)
        mouseClick(button)
        compare(button.activeFocus, data.focused)
        compare(clickSpy.count, 1)

        keyPress(Qt.Key_Space)
        compare(button.down, data.focused)
        keyRelease(Qt.Key_Space)
        verify(!button.down)
        compare(clickSpy.count, data.focused ? 2 : 1)
        keyClick(Qt.Key_A)
        compare(clickSpy.count, data.focused ? 2 : 1)
    }
}
