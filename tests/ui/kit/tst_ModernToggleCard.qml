import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernToggleCard"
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
        id: boundComponent
        Item {
            property alias card: card
            property bool stored: false
            width: 420
            height: 200
            ModernToggleCard {
                id: card
                width: 420
                title: "Auto-start Next Timer"
                subtitle: "Seamless workflow transitions"
                icon: "play.circle.fill"
                color: DesignTokens.accentGreen
                isOn: parent.stored
                onIsOnEdited: (v) => parent.stored = v
            }
        }
    }

    SignalSpy { id: edits; signalName: "isOnEdited" }

    function make(properties) {
        const holder = createTemporaryObject(boundComponent, testCase, {})
        settle(holder)
        for (const key in properties)
            holder.card[key] = properties[key]
        settle(holder)
        edits.clear()
        edits.target = holder.card
        return holder
    }

    function test_twoClicksOnTheSwitchReturnToTheStart() {
        const holder = make({})
        const toggle = findChild(holder.card, "switch")
        mouseClick(toggle)
        verify(holder.stored)
        compare(edits.count, 1)
        compare(edits.signalArguments[0][0], true)
        mouseClick(toggle)
        verify(!holder.stored)
        compare(edits.count, 2)
        compare(edits.signalArguments[1][0], false)
    }

    function test_onlyTheSwitchTakesClicks() {
        const holder = make({ description: "Starts the next period by itself." })
        for (const name of ["badge", "titleText", "subtitleText", "descriptionText"])
            mouseClick(findChild(holder.card, name))
        mouseClick(holder.card, 5, 5)
        compare(edits.count, 0)
        verify(!holder.stored)
    }

    function test_looksOffAndOn() {
        const holder = make({})
        const card = holder.card
        const badge = findChild(card, "badge")
        const track = findChild(card, "track")
        const knob = findChild(card, "knob")
        verify(Helpers.sameColor(badge.fromColor, DesignTokens.backgroundCard), "" + badge.fromColor + " vs " + DesignTokens.backgroundCard)
        verify(Helpers.sameColor(badge.toColor, DesignTokens.backgroundCard), "" + badge.toColor + " vs " + DesignTokens.backgroundCard)
        verify(Helpers.sameColor(badge.strokeColor, DesignTokens.border), "" + badge.strokeColor + " vs " + DesignTokens.border)
        verify(Helpers.sameColor(findChild(card, "badgeSymbol").color, DesignTokens.textSecondary), "" + findChild(card, "badgeSymbol").color + " vs " + DesignTokens.textSecondary)
        verify(Helpers.sameColor(track.color, DesignTokens.backgroundCard), "" + track.color + " vs " + DesignTokens.backgroundCard)
        verify(Helpers.sameColor(track.border.color, DesignTokens.border), "" + track.border.color + " vs " + DesignTokens.border)
        compare(knob.x + knob.width / 2, 25 - 10)

        holder.stored = true
        verify(Helpers.sameColor(badge.fromColor, DesignTokens.accentGreen), "" + badge.fromColor + " vs " + DesignTokens.accentGreen)
        verify(Helpers.sameColor(badge.toColor, KitHelpers.withOpacity(DesignTokens.accentGreen, 0.7)), "" + badge.toColor + " vs " + KitHelpers.withOpacity(DesignTokens.accentGreen, 0.7))
        compare(badge.strokeColor.a, 0)
        verify(Helpers.sameColor(findChild(card, "badgeSymbol").color, Qt.color("white")), "" + findChild(card, "badgeSymbol").color + " vs " + Qt.color("white"))
        verify(Helpers.sameColor(track.color, DesignTokens.accentGreen), "" + track.color + " vs " + DesignTokens.accentGreen)
        compare(track.border.color.a, 0)
        compare(knob.x + knob.width / 2, 25 + 10)
        compare(edits.count, 0, "a change from outside reports nothing")
    }

    function test_optionalLines() {
        const bare = make({ subtitle: null })
        verify(!findChild(bare.card, "subtitleText").visible)
        verify(!findChild(bare.card, "descriptionText").visible)
        const described = make({ width: 300, description: "A long description of what this switch does, which has to wrap over several lines of the card." })
        const text = findChild(described.card, "descriptionText")
        verify(text.visible)
        verify(text.lineCount > 1, "lines: " + text.lineCount)
        verify(!text.truncated)
    }
}
