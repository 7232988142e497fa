import QtQuick
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernSoundPicker"
    width: 600
    height: 700
    visible: true
    when: windowShown

    // The caller's side of the binding: it stores what the chooser reports.
    property string chosen: "chime"

    Component {
        id: pickerComponent
        ModernSoundPicker {
            width: 520
            selectedSound: testCase.chosen
            volume: 70
            onSelectedSoundEdited: (soundId) => testCase.chosen = soundId
        }
    }

    SignalSpy { id: edits; signalName: "selectedSoundEdited" }

    function init() {
        TestApp.reset()
        // A failed binding shows as a warning.
        failOnWarning(/.*/)
        chosen = "chime"
    }

    function cleanup() {
        Motion.animationsEnabled = false
        edits.target = null
        edits.clear()
    }

    function make(properties) {
        const picker = createTemporaryObject(pickerComponent, testCase, properties || {})
        tryVerify(() => !Helpers.polishPending(testCase, picker), 2000, "layout settled")
        edits.target = picker
        return picker
    }

    function tile(picker, id) {
        return findChild(picker, "tile_" + id)
    }

    function playedSounds() {
        return TestApp.audioPlays().map(p => p.sound)
    }

    function test_theSelectedTileStandsOut() {
        const picker = make()
        const chime = tile(picker, "chime")
        const sparkle = tile(picker, "sparkle")
        verify(chime.isSelected)
        verify(Helpers.sameColor(findChild(chime, "discFill").fromColor, DesignTokens.accentPink))
        verify(Helpers.sameColor(findChild(chime, "tileSymbol").color, Qt.rgba(1, 1, 1, 1)))
        compare(findChild(chime, "tileSymbol").scale, 1.1)
        verify(findChild(chime, "checkmark").visible)
        compare(findChild(chime, "tileFrame").border.width, 2)

        verify(!sparkle.isSelected)
        verify(Helpers.sameColor(findChild(sparkle, "discFill").fromColor, DesignTokens.backgroundSecondary))
        verify(Helpers.sameColor(findChild(sparkle, "tileSymbol").color, DesignTokens.textTertiary))
        verify(!findChild(sparkle, "checkmark").visible)
        compare(findChild(sparkle, "tileFrame").border.width, 1)
        const names = []
        for (const option of SoundSettingsRules.soundOptions)
            names.push(findChild(tile(picker, option.id), "nameText").text)
        compare(names, ["Sparkle", "Chime", "Bell (Soft)", "Bell (Loud)", "Train Arrival", "Commuter Jingle", "Game Show"])
    }

    function test_aTileSelectsThroughTheBindingAndPlaysAtAHundredthOfTheVolume() {
        const picker = make()
        mouseClick(tile(picker, "gameShow"))
        compare(edits.count, 1)
        compare(edits.signalArguments[0][0], "gameShow")
        compare(picker.selectedSound, "gameShow") // back through the caller
        verify(tile(picker, "gameShow").isSelected)
        verify(!tile(picker, "chime").isSelected)
        const plays = TestApp.audioPlays()
        compare(plays.length, 1)
        compare(plays[0].sound, Model.SoundOption.gameShow)
        fuzzyCompare(plays[0].volume, 0.7, 1e-6)
    }

    function test_twoTilesPlayTogether() {
        const picker = make()
        mouseClick(tile(picker, "chime"))
        mouseClick(tile(picker, "trainArrival"))
        compare(playedSounds(), [Model.SoundOption.chime, Model.SoundOption.trainArrival])
        compare(TestApp.audioStops(), 0, "each tile has a player of its own")
        mouseClick(tile(picker, "chime"))
        compare(TestApp.audioStops(), 1, "the same tile restarts its own sound")
    }

    function test_theHeaderPreviewsTheSelectionAndItsMarkClearsAfterTwoSeconds() {
        const picker = make()
        const button = findChild(picker, "previewButton")
        compare(findChild(picker, "previewText").text, "Preview")
        mouseClick(button)
        compare(findChild(picker, "previewText").text, "Stop")
        compare(findChild(picker, "previewSymbol").name, "stop.fill")
        compare(playedSounds(), [Model.SoundOption.chime])
        fuzzyCompare(TestApp.audioPlays()[0].volume, 0.7, 1e-6)
        TestApp.advance(1.9)
        verify(picker.isPlayingPreview)
        TestApp.advance(0.1)
        verify(!picker.isPlayingPreview)
        compare(findChild(picker, "previewText").text, "Preview")
        compare(findChild(picker, "previewSymbol").name, "play.fill")
        compare(TestApp.audioStops(), 0, "the mark clears; the sound plays on")
    }

    function test_stopEndsThePreviewInsteadOfStartingItAgain() {
        const picker = make()
        const button = findChild(picker, "previewButton")
        mouseClick(button)
        TestApp.advance(1)
        mouseClick(button)
        compare(TestApp.audioStops(), 1)
        compare(TestApp.audioPlays().length, 1)
        compare(findChild(picker, "previewText").text, "Preview")
        // The next press plays again.
        mouseClick(button)
        compare(TestApp.audioPlays().length, 2)
        compare(findChild(picker, "previewText").text, "Stop")
    }

    function test_atVolumeZeroThePreviewIsSilentButStillMarked() {
        const picker = make({ volume: 0 })
        mouseClick(findChild(picker, "previewButton"))
        compare(TestApp.audioPlays()[0].volume, 0)
        verify(picker.isPlayingPreview)
    }

    function test_aNameThatIsNoSoundSelectsNoTileAndPlaysNothing() {
        chosen = "kazoo"
        const picker = make()
        for (const option of SoundSettingsRules.soundOptions)
            verify(!tile(picker, option.id).isSelected, option.id)
        mouseClick(findChild(picker, "previewButton"))
        compare(TestApp.audioPlays().length, 0)
        verify(picker.isPlayingPreview)
        TestApp.advance(2)
        verify(!picker.isPlayingPreview)
    }

    function test_theCheckmarkMovesWithAScaleAndFade() {
        const picker = make()
        Motion.animationsEnabled = true
        const oldMark = findChild(tile(picker, "chime"), "checkmark")
        const newMark = findChild(tile(picker, "bellSoft"), "checkmark")
        mouseClick(tile(picker, "bellSoft"))
        verify(oldMark.visible)
        verify(newMark.visible)
        tryVerify(() => newMark.scale > 0.01 && newMark.scale < 1 && newMark.opacity < 1)
        tryVerify(() => !oldMark.visible, 3000 * timeoutScale)
        tryCompare(newMark, "opacity", 1, 3000 * timeoutScale)
    }
}
