import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernCategoryGrid"
    width: 600
    height: 800
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    readonly property var categories: ["motivation", "focus", "productivity", "wellness",
                                       "success", "creativity", "leadership", "wisdom"]

    Component {
        id: boundComponent
        Item {
            property alias grid: grid
            property var stored: []
            width: 420
            height: 700
            ModernCategoryGrid {
                id: grid
                width: 420
                categories: testCase.categories
                selectedCategories: parent.stored
                columns: 2
                categoryDisplayName: (c) => c.charAt(0).toUpperCase() + c.slice(1)
                categoryIcon: (c) => "flame.fill"
                categoryColor: (c) => DesignTokens.accentRed
                onSelectedCategoriesEdited: (s) => parent.stored = s
            }
        }
    }

    SignalSpy { id: edits; signalName: "selectedCategoriesEdited" }

    function make(selection) {
        const holder = createTemporaryObject(boundComponent, testCase, { stored: selection })
        settle(holder)
        edits.clear()
        edits.target = holder.grid
        return holder
    }

    function tile(holder, category) {
        return findChild(holder.grid, "tile" + categories.indexOf(category))
    }

    function test_clickToggles_data() {
        return [
            { tag: "appends at the end", before: ["focus", "wisdom"], click: "motivation", after: ["focus", "wisdom", "motivation"] },
            { tag: "removes every copy", before: ["motivation", "focus", "motivation"], click: "motivation", after: ["focus"] },
            { tag: "may become empty", before: ["focus"], click: "focus", after: [] },
        ]
    }

    function test_clickToggles(data) {
        const holder = make(data.before)
        mouseClick(tile(holder, data.click))
        compare(holder.stored, data.after)
        compare(edits.count, 1)
        compare(tile(holder, data.click).isSelected, data.after.indexOf(data.click) >= 0)
    }

    function test_eightCategoriesInTwoColumnsMakeFourRows() {
        const holder = make([])
        const xs = new Set()
        const ys = []
        for (let i = 0; i < categories.length; ++i) {
            const t = findChild(holder.grid, "tile" + i)
            compare(t.displayName, categories[i].charAt(0).toUpperCase() + categories[i].slice(1))
            xs.add(t.x)
            if (i % 2 === 0)
                ys.push(t.y)
            else
                compare(t.y, ys[ys.length - 1], "row " + (i >> 1))
            compare(t.x, i % 2 === 0 ? 0 : t.width + 12)
        }
        compare(xs.size, 2)
        compare(ys.length, 4)
        for (let r = 1; r < 4; ++r)
            verify(ys[r] > ys[r - 1])
        compare(findChild(holder.grid, "tile0").width, (420 - 12) / 2)
    }

    function test_selectedTileIsTallerByTheCheckMark() {
        const holder = make(["focus"])
        const selected = tile(holder, "focus")
        const unselected = tile(holder, "motivation")
        verify(findChild(selected, "checkMark").visible)
        verify(!findChild(unselected, "checkMark").visible)
        compare(selected.height - unselected.height, findChild(selected, "checkMark").height + 12)
    }

    function test_unselectedTileLook() {
        const holder = make(["focus"])
        const off = tile(holder, "motivation")
        const circle = findChild(off, "circleFill")
        verify(Helpers.sameColor(circle.fromColor, DesignTokens.backgroundSecondary), "" + circle.fromColor + " vs " + DesignTokens.backgroundSecondary)
        verify(Helpers.sameColor(circle.toColor, DesignTokens.backgroundSecondary), "" + circle.toColor + " vs " + DesignTokens.backgroundSecondary)
        verify(Helpers.sameColor(findChild(off, "iconSymbol").color, DesignTokens.textTertiary), "" + findChild(off, "iconSymbol").color + " vs " + DesignTokens.textTertiary)
        verify(Helpers.sameColor(findChild(off, "tileBackground").border.color, DesignTokens.border), "" + findChild(off, "tileBackground").border.color + " vs " + DesignTokens.border)
        compare(findChild(off, "tileBackground").border.width, 1)
        const on = tile(holder, "focus")
        verify(Helpers.sameColor(findChild(on, "circleFill").fromColor, DesignTokens.accentRed), "" + findChild(on, "circleFill").fromColor + " vs " + DesignTokens.accentRed)
        compare(findChild(on, "tileBackground").border.width, 2)
        verify(Helpers.sameColor(findChild(on, "iconSymbol").color, Qt.color("white")), "" + findChild(on, "iconSymbol").color + " vs " + Qt.color("white"))
    }

    function test_pressFeedbackEndsAfterATenthOfASecond() {
        const holder = make([])
        const t = tile(holder, "success")
        mouseClick(t)
        verify(t.isPressed)
        compare(t.scale, 0.95)
        tryVerify(() => !t.isPressed, 1000 * timeoutScale)
        compare(t.scale, 1)
    }

    // The circle shrinks while pressed; its shadow, drawn apart from it, shrinks with it.
    function test_aPressedCircleTakesItsShadowAlong() {
        const holder = make(["focus"])
        const t = tile(holder, "focus")
        const circle = findChild(t, "circleFill")
        const shadow = findChild(findChild(t, "iconCircle"), "shadow")
        verify(shadow.visible, "a selected circle casts a shadow")
        mouseClick(t)
        verify(t.isPressed)
        compare(circle.scale, 0.9)
        compare(shadow.scale, circle.scale)
        tryVerify(() => !t.isPressed, 1000 * timeoutScale)
        compare(shadow.scale, 1)
    }
}
