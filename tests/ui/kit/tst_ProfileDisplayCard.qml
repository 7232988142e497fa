import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ProfileDisplayCard"
    width: 600
    height: 300
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    Component {
        id: cardComponent
        ProfileDisplayCard { width: 400 }
    }

    SignalSpy { id: editSpy; signalName: "edit" }

    function make(properties) {
        const card = createTemporaryObject(cardComponent, testCase, properties)
        settle(card)
        editSpy.clear()
        editSpy.target = card
        return card
    }

    function test_texts_data() {
        return [
            { tag: "empty", name: "", subtitle: null, title: "Add your name", line: null, initials: "?" },
            { tag: "empty with subtitle", name: "", subtitle: "Pro", title: "Add your name", line: null, initials: "?" },
            { tag: "named", name: "alpha beta", subtitle: null, title: "alpha beta", line: "Focus Master", initials: "AB" },
            { tag: "named with subtitle", name: "alpha", subtitle: "Deep Worker", title: "alpha", line: "Deep Worker", initials: "AL" },
            { tag: "blanks", name: "   ", subtitle: null, title: "   ", line: "Focus Master", initials: "?" },
        ]
    }

    function test_texts(data) {
        const card = make({ name: data.name, subtitle: data.subtitle })
        const title = findChild(card, "nameText")
        const line = findChild(card, "subtitleText")
        compare(title.text, data.title)
        compare(findChild(card, "initialsText").text, data.initials)
        if (data.line === null) {
            verify(!line.visible)
            verify(Helpers.sameColor(title.color, DesignTokens.textTertiary), "" + title.color + " vs " + DesignTokens.textTertiary)
            compare(title.font.pixelSize, DesignTokens.fontCallout.pixelSize)
        } else {
            verify(line.visible)
            compare(line.text, data.line)
            verify(Helpers.sameColor(title.color, DesignTokens.textPrimary), "" + title.color + " vs " + DesignTokens.textPrimary)
            compare(title.font.pixelSize, DesignTokens.fontSectionTitle.pixelSize)
        }
    }

    function test_editButtonIsAPurpleDiscWithThePencilCutOut() {
        const card = make({ name: "alpha" })
        const symbol = findChild(card, "editSymbol")
        const disc = findChild(symbol, "symbolDisc")
        verify(disc.visible)
        compare(disc.width, 24)
        verify(Helpers.sameColor(disc.color, DesignTokens.accentPurple), "" + disc.color + " vs " + DesignTokens.accentPurple)
        const glyph = findChild(symbol, "symbolGlyph")
        verify(Helpers.sameColor(glyph.color, DesignTokens.backgroundCard), "" + glyph.color + " vs " + DesignTokens.backgroundCard)

        // Drawn: purple at the disc's rim, the card's colour where the pencil crosses the centre.
        waitForRendering(card)
        const image = grabImage(card)
        const centre = symbol.mapToItem(card, symbol.width / 2, symbol.height / 2)
        const rim = image.pixel(centre.x - 9, centre.y)
        const middle = image.pixel(centre.x, centre.y)
        verify(Helpers.sameColor(rim, DesignTokens.accentPurple), "rim " + rim)
        verify(Helpers.sameColor(middle, DesignTokens.backgroundCard), "centre " + middle)
    }

    function test_editButtonEmitsOnce() {
        const card = make({ name: "alpha" })
        mouseClick(findChild(card, "editButton"))
        compare(editSpy.count, 1)
        compare(card.name, "alpha")
        mouseClick(findChild(card, "avatar"))
        compare(editSpy.count, 1)
    }
}
