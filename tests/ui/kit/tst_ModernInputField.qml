import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernInputField"
    width: 600
    height: 400
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    // The caller's side of the two-way binding.
    Component {
        id: boundComponent
        Item {
            property alias field: field
            property string stored: ""
            width: 400
            height: 200
            ModernInputField {
                id: field
                width: 400
                label: "Your Name"
                placeholder: "Enter your name"
                text: parent.stored
                icon: "person.fill"
                helpText: "Used for personalized greetings and quotes"
                onTextEdited: (t) => parent.stored = t
            }
        }
    }

    SignalSpy { id: editSpy; signalName: "textEdited" }

    function make(properties, initial) {
        const holder = createTemporaryObject(boundComponent, testCase, initial === undefined ? {} : { stored: initial })
        settle(holder)
        for (const key in properties)
            holder.field[key] = properties[key]
        settle(holder)
        editSpy.clear()
        editSpy.target = holder.field
        return holder
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function test_typingStopsAtTheLimit() {
        const holder = make({ maxLength: 5 })
        mouseClick(holder.field.input)
        typeText("abcdefg")
        tryCompare(holder, "stored", "abcde")
        compare(holder.field.input.text, "abcde")
        compare(findChild(holder.field, "counterText").text, "5/5")
    }

    function test_cutCountsUserPerceivedCharacters_data() {
        return [
            { tag: "modifier emoji", text: "ab\u{1F44D}\u{1F3FD}cd", limit: 3, expected: "ab\u{1F44D}\u{1F3FD}" },
            { tag: "combining accent", text: "e\u0301e\u0301e\u0301", limit: 2, expected: "e\u0301e\u0301" },
            { tag: "within limit", text: "abc", limit: 3, expected: "abc" },
            { tag: "limit zero", text: "abc", limit: 0, expected: "" },
        ]
    }

    function test_cutCountsUserPerceivedCharacters(data) {
        const holder = make({ maxLength: data.limit })
        holder.stored = data.text
        tryCompare(holder, "stored", data.expected)
        compare(holder.field.characterCount, KitHelpers.graphemeCount(data.expected))
    }

    function test_longTextFromTheCallerIsShownUntilItsNextChange() {
        const holder = make({ maxLength: 10 }, "twelve chars")
        compare(holder.field.input.text, "twelve chars")
        const counter = findChild(holder.field, "counterText")
        compare(counter.text, "12/10")
        verify(Helpers.sameColor(counter.color, DesignTokens.accentOrange), "" + counter.color + " vs " + DesignTokens.accentOrange)
        compare(editSpy.count, 0)
        mouseClick(holder.field.input)
        keyClick(Qt.Key_End)
        keyClick("x")
        tryCompare(holder, "stored", "twelve cha")
    }

    function test_counterColour_data() {
        return [
            { tag: "9 of 10", text: "123456789", color: DesignTokens.textTertiary },
            { tag: "10 of 10", text: "1234567890", color: DesignTokens.accentOrange },
        ]
    }

    function test_counterColour(data) {
        const holder = make({ maxLength: 10 }, data.text)
        verify(Helpers.sameColor(findChild(holder.field, "counterText").color, data.color), "" + findChild(holder.field, "counterText").color + " vs " + data.color)
    }

    function test_noCounterWithoutALimit() {
        const holder = make({}, "x".repeat(80))
        verify(!findChild(holder.field, "counterText").visible)
        holder.stored = "y".repeat(90)
        wait(0)
        compare(holder.stored.length, 90)
    }

    function test_focusLookFollowsClickAndReturn() {
        const holder = make({})
        const field = holder.field
        const label = findChild(field, "labelText")
        const outline = findChild(field, "entryBackground")
        const row = findChild(field, "entryRow")
        verify(Helpers.sameColor(label.color, DesignTokens.textSecondary), "" + label.color + " vs " + DesignTokens.textSecondary)
        compare(outline.border.width, 1)
        mouseClick(field.input)
        verify(field.isFocused)
        verify(Helpers.sameColor(label.color, DesignTokens.accentPurple), "" + label.color + " vs " + DesignTokens.accentPurple)
        verify(Helpers.sameColor(findChild(field, "iconSymbol").color, DesignTokens.accentPurple), "" + findChild(field, "iconSymbol").color + " vs " + DesignTokens.accentPurple)
        verify(Helpers.sameColor(outline.border.color, DesignTokens.accentPurple), "" + outline.border.color + " vs " + DesignTokens.accentPurple)
        compare(outline.border.width, 2)
        compare(row.scale, 1.02)
        keyClick(Qt.Key_Return)
        verify(!field.isFocused)
        compare(row.scale, 1)
        verify(Helpers.sameColor(label.color, DesignTokens.textSecondary), "" + label.color + " vs " + DesignTokens.textSecondary)
    }

    function test_errorWinsOverFocus() {
        const holder = make({})
        const field = holder.field
        mouseClick(field.input)
        field.errorText = "Too short"
        const outline = findChild(field, "entryBackground")
        verify(Helpers.sameColor(findChild(field, "labelText").color, DesignTokens.accentRed), "" + findChild(field, "labelText").color + " vs " + DesignTokens.accentRed)
        verify(Helpers.sameColor(findChild(field, "iconSymbol").color, DesignTokens.accentRed), "" + findChild(field, "iconSymbol").color + " vs " + DesignTokens.accentRed)
        verify(Helpers.sameColor(outline.border.color, DesignTokens.accentRed), "" + outline.border.color + " vs " + DesignTokens.accentRed)
        compare(outline.border.width, 2)
        compare(findChild(field, "entryRow").scale, 1.02)
        verify(findChild(field, "errorLine").visible)
        compare(findChild(field, "errorText").text, "Too short")
        verify(!findChild(field, "helpText").visible)

        field.errorText = null
        verify(!findChild(field, "errorLine").visible)
        verify(findChild(field, "helpText").visible)
    }

    function test_withoutMessagesTheCounterFollowsTheRow() {
        const holder = make({ helpText: null, maxLength: 50 })
        const field = holder.field
        verify(!findChild(field, "errorLine").visible)
        verify(!findChild(field, "helpText").visible)
        const row = findChild(field, "entryRow")
        const counter = findChild(field, "counterText")
        compare(counter.y, row.y + row.height + field.spacing)
    }

    function test_secureEntryMasksAndKeepsTheLimit() {
        const holder = make({ isSecure: true, maxLength: 3 })
        compare(holder.field.input.echoMode, TextInput.Password)
        mouseClick(holder.field.input)
        typeText("secret")
        tryCompare(holder, "stored", "sec")
        compare(findChild(holder.field, "counterText").text, "3/3")
        compare(findChild(holder.field, "labelText").text, "Your Name")
    }

    function test_placeholderShowsWhileEmpty() {
        const holder = make({})
        const placeholder = findChild(holder.field, "placeholderText")
        verify(placeholder.visible)
        compare(placeholder.text, "Enter your name")
        holder.stored = "x"
        verify(!placeholder.visible)
    }
}
