import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// The sound sheet on the application's statistics manager and audio service, in a stand-in for
// its presenter that drops the sheet when asked to close.
TestCase {
    id: testCase
    name: "PremiumSoundPickerView"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    Component {
        id: presenterComponent
        Item {
            id: presenter
            width: testCase.width
            height: testCase.height

            property int sheetHeight: 600
            property int dismissals: 0
            readonly property PremiumSoundPickerView sheet: loader.item

            Loader {
                id: loader
                anchors.centerIn: parent
                sourceComponent: PremiumSoundPickerView {
                    width: Math.min(implicitWidth, presenter.width)
                    height: Math.min(implicitHeight, presenter.sheetHeight)
                    statsManager: TestApp.statsManager
                    audioService: TestApp.audioService
                    onDismissRequested: {
                        presenter.dismissals++
                        loader.active = false
                    }
                }
            }
        }
    }

    function init() {
        TestApp.reset()
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function open(properties) {
        const presenter = createTemporaryObject(presenterComponent, testCase, properties || {})
        verify(presenter)
        verify(presenter.sheet)
        settle(presenter.sheet)
        return presenter
    }

    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function tile(sheet, soundName) {
        return part(sheet, "soundCard_" + soundName)
    }

    function selectedSounds(sheet) {
        const names = []
        for (const sound of ModelText.sounds) {
            if (tile(sheet, ModelText.soundName(sound)).isSelected)
                names.push(ModelText.soundName(sound))
        }
        return names
    }

    function lastPlay() {
        const plays = TestApp.audioPlays()
        verify(plays.length > 0, "something played")
        return plays[plays.length - 1]
    }

    // Scrolls the sheet's body until `item` is in view, as the user would before clicking it.
    function reveal(sheet, item) {
        const body = part(sheet, "body")
        const top = item.mapToItem(body.contentItem, 0, 0).y
        const wanted = top + item.height / 2 - body.height / 2
        body.contentY = Math.max(0, Math.min(wanted, body.contentHeight - body.height))
        const at = item.mapToItem(body, 0, 0).y
        verify(at >= 0 && at + item.height <= body.height, item.objectName + " in view")
    }

    // A click on the tile away from its preview button.
    function tapTile(sheet, soundName) {
        const card = tile(sheet, soundName)
        reveal(sheet, card)
        mouseClick(card, card.width / 2, 12)
    }

    function preview(sheet, soundName) {
        const card = tile(sheet, soundName)
        reveal(sheet, card)
        mouseClick(part(card, "previewButton"))
    }

    // Where the handle's centre stands at `value`.
    function sliderX(slider, value) {
        const handle = slider.handle
        return slider.leftPadding + handle.width / 2 + value / 100 * (slider.availableWidth - handle.width)
    }

    function dragSlider(sheet, values, each) {
        const slider = part(sheet, "volumeSlider")
        reveal(sheet, slider)
        const y = slider.height / 2
        mousePress(slider, sliderX(slider, slider.value), y)
        for (const value of values) {
            mouseMove(slider, sliderX(slider, value), y)
            if (each)
                each(value)
        }
        mouseRelease(slider, sliderX(slider, values[values.length - 1]), y)
    }

    function test_theSheetOpensOnTheStoredChoice_data() {
        return [
            { tag: "fresh install", store: {}, selected: "sparkle", volume: 70 },
            { tag: "an unknown sound", store: { selectedSound: "foo" }, selected: "sparkle", volume: 70 },
            { tag: "stored choice", store: { selectedSound: "chime", soundVolume: 35 }, selected: "chime", volume: 35 },
            { tag: "silent", store: { soundVolume: 0 }, selected: "sparkle", volume: 0 },
            { tag: "volume as text", store: { soundVolume: "35" }, selected: "sparkle", volume: 70 },
        ]
    }

    function test_theSheetOpensOnTheStoredChoice(data) {
        for (const key in data.store)
            TestApp.setStoredValue(key, data.store[key])
        const sheet = open().sheet
        compare(selectedSounds(sheet), [data.selected])
        compare(part(sheet, "volumeSlider").value, data.volume)
        compare(part(sheet, "volumeText").text, data.volume + "%")
        compare(TestApp.audioPlays().length, 0)
    }

    function test_theTilesShowTheSoundsInOrder() {
        const sheet = open().sheet
        const chime = tile(sheet, "chime")
        compare(part(chime, "nameText").text, "Chime")
        compare(part(chime, "emojiText").text, "🎵")
        compare(part(chime, "descriptionText").text, "Classic bell sound")
        compare(part(tile(sheet, "bellSoft"), "nameText").text, "Bell (Soft)")
        compare(part(tile(sheet, "gameShow"), "emojiText").text, "🎪")
        // Three to a row, left to right.
        const first = tile(sheet, "sparkle")
        const fourth = tile(sheet, "bellLoud")
        const chimeTile = tile(sheet, "chime")
        fuzzyCompare(chimeTile.y + chimeTile.height / 2, first.y + first.height / 2, 1)
        verify(chimeTile.x > first.x)
        verify(fourth.y > first.y)
        compare(fourth.x, first.x)
    }

    // A tile whose description takes one line is shorter than its neighbour's of two, and sits
    // in the middle of the row.
    function test_eachTileKeepsItsOwnHeightInItsRow() {
        const sheet = open().sheet
        const names = ModelText.sounds.map(s => ModelText.soundName(s))
        let differing = 0
        for (let i = 0; i < names.length; ++i) {
            const card = tile(sheet, names[i])
            compare(card.height, card.implicitHeight, names[i])
            const row = names.filter((n, j) => Math.floor(j / 3) === Math.floor(i / 3)).map(n => tile(sheet, n))
            const rowTop = Math.min(...row.map(t => t.y))
            const rowBottom = Math.max(...row.map(t => t.y + t.height))
            fuzzyCompare(card.y + card.height / 2, (rowTop + rowBottom) / 2, 1, names[i] + " centred")
            if (row.some(t => t.height !== card.height))
                ++differing
        }
        verify(differing > 0, "every row's tiles are as high as each other here: nothing shows the rule")
    }

    function test_aTapSelectsAndPreviewsButThePreviewButtonOnlyPreviews() {
        const sheet = open().sheet
        const chime = tile(sheet, "chime")
        tapTile(sheet, "chime")
        compare(selectedSounds(sheet), ["chime"])
        compare(lastPlay().sound, Model.SoundOption.chime)
        fuzzyCompare(lastPlay().volume, 0.7, 0.0001)
        verify(chime.isPlaying)
        compare(part(chime, "emojiText").scale, 1.2)
        compare(part(chime, "previewText").text, "Stop")
        compare(part(chime, "previewSymbol").name, "stop.fill")
        verify(Helpers.sameColor(part(chime, "nameText").color, DesignTokens.accentPurple))
        compare(part(chime, "selectedStroke").opacity, 1)
        verify(!TestApp.hasStoredValue("selectedSound"), "a tap stores nothing")
        // The tap's press lasts 0.1 s.
        verify(chime.isPressed)
        compare(chime.scale, 0.95)
        TestApp.advance(0.1)
        verify(!chime.isPressed)
        compare(chime.scale, 1)

        const plays = TestApp.audioPlays().length
        preview(sheet, "gameShow")
        compare(TestApp.audioPlays().length, plays + 1)
        compare(lastPlay().sound, Model.SoundOption.gameShow)
        compare(selectedSounds(sheet), ["chime"], "the preview button leaves the selection")
        verify(tile(sheet, "gameShow").isPlaying)
        verify(!chime.isPlaying)
        compare(part(tile(sheet, "gameShow"), "previewText").text, "Stop")
        compare(part(chime, "previewText").text, "Preview")
        verify(!tile(sheet, "gameShow").isPressed, "the preview button is not the tile's tap")

        // "Stop" on a playing tile starts its sound again from the beginning.
        preview(sheet, "gameShow")
        compare(TestApp.audioPlays().length, plays + 2)
        compare(lastPlay().sound, Model.SoundOption.gameShow)
        verify(tile(sheet, "gameShow").isPlaying)
    }

    function test_hoverDimsTheBorderOfAnUnselectedTileOnly() {
        const sheet = open().sheet
        const chime = tile(sheet, "chime")
        const sparkle = tile(sheet, "sparkle")
        compare(part(chime, "tileStroke").opacity, 1)
        mouseMove(chime, chime.width / 2, 12)
        tryVerify(() => chime.isHovered, 1000, "hovered")
        compare(part(chime, "tileStroke").opacity, 0.6)
        mouseMove(sparkle, sparkle.width / 2, 12)
        tryVerify(() => !chime.isHovered && sparkle.isHovered, 1000, "moved on")
        compare(part(chime, "tileStroke").opacity, 1)
        compare(part(sparkle, "selectedStroke").opacity, 1, "the selected tile keeps its border")
        compare(part(sparkle, "tileStroke").opacity, 0)
    }

    function test_thePlayingMarksLastTwoSecondsFromTheirOwnPreview() {
        const sheet = open().sheet
        const chime = tile(sheet, "chime")
        const gameShow = tile(sheet, "gameShow")
        preview(sheet, "chime")
        TestApp.advance(1.5)
        verify(chime.isPlaying)
        const stops = TestApp.audioStops()
        preview(sheet, "gameShow")
        verify(TestApp.audioStops() > stops, "the chime stopped when the game show started")
        verify(!chime.isPlaying)
        verify(gameShow.isPlaying)
        // The chime's reset clears the game show's marks 2.0 s after the chime began.
        TestApp.advance(0.5)
        verify(!gameShow.isPlaying)
        compare(part(gameShow, "previewText").text, "Preview")
        compare(part(gameShow, "emojiText").scale, 1)

        // Once the game show's own reset has run, a preview keeps its marks the full 2.0 s.
        TestApp.advance(1.5)
        preview(sheet, "bellSoft")
        TestApp.advance(1.9)
        verify(tile(sheet, "bellSoft").isPlaying)
        TestApp.advance(0.1)
        verify(!tile(sheet, "bellSoft").isPlaying)
    }

    function test_theSliderStoresEveryStep() {
        const sheet = open().sheet
        const slider = part(sheet, "volumeSlider")
        const label = part(sheet, "volumeText")
        verify(!TestApp.hasStoredValue("soundVolume"), "opening is no change")
        dragSlider(sheet, [64, 57, 41, 30], (value) => {
            compare(slider.value, value)
            compare(TestApp.storedValue("soundVolume"), value)
            compare(label.text, value + "%")
        })
        slider.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(TestApp.storedValue("soundVolume"), 31)
        compare(TestApp.statsManager.settingsManager.soundVolume, 31)

        preview(sheet, "chime")
        fuzzyCompare(lastPlay().volume, 0.31, 0.0001)
    }

    function test_cancelKeepsTheVolumeButNotTheSound() {
        const presenter = open()
        const sheet = presenter.sheet
        tapTile(sheet, "chime")
        dragSlider(sheet, [30])
        mouseClick(part(sheet, "cancelButton"))
        compare(presenter.dismissals, 1)
        compare(TestApp.storedValue("soundVolume"), 30)
        verify(!TestApp.hasStoredValue("selectedSound"))
        compare(TestApp.statsManager.settingsManager.selectedSound, Model.SoundOption.sparkle)

        // The next opening reads the store again.
        const again = open().sheet
        compare(selectedSounds(again), ["sparkle"])
        compare(part(again, "volumeSlider").value, 30)
    }

    function test_playAndSaveStoresBothAndClosesHalfASecondLater() {
        const presenter = open()
        const sheet = presenter.sheet
        tapTile(sheet, "bellLoud")
        dragSlider(sheet, [55])
        TestApp.clearLog()
        mouseClick(part(sheet, "saveButton"))
        compare(TestApp.storedValue("selectedSound"), "bellLoud")
        compare(TestApp.storedValue("soundVolume"), 55)
        compare(TestApp.statsManager.settingsManager.selectedSound, Model.SoundOption.bellLoud)
        verify(TestApp.logLines().indexOf("🔊 Sound settings saved: Bell (Loud) at 55%") >= 0,
               TestApp.logLines().join("\n"))
        compare(lastPlay().sound, Model.SoundOption.bellLoud)
        fuzzyCompare(lastPlay().volume, 0.55, 0.0001)

        const stops = TestApp.audioStops()
        TestApp.advance(0.4)
        compare(presenter.dismissals, 0)
        TestApp.advance(0.1)
        compare(presenter.dismissals, 1)
        verify(TestApp.audioStops() > stops, "the saved sound stops when the sheet goes")
    }

    // `start` is what the user does; `close` what closes the sheet (for "Play & Save", its delay).
    function test_everyWayOfClosingStopsThePlayer_data() {
        return [
            { tag: "cancel", close: (sheet) => mouseClick(findChild(sheet, "cancelButton")), dismissals: 1 },
            { tag: "close button", close: (sheet) => mouseClick(findChild(sheet, "closeButton")), dismissals: 1 },
            { tag: "play & save", start: (sheet) => mouseClick(findChild(sheet, "saveButton")),
              close: () => TestApp.advance(0.5), dismissals: 1 },
            { tag: "hidden", close: (sheet) => { sheet.visible = false }, dismissals: 0 },
        ]
    }

    function test_everyWayOfClosingStopsThePlayer(data) {
        const presenter = open()
        const sheet = presenter.sheet
        preview(sheet, "trainArrival")
        if (data.start)
            data.start(sheet)
        const stops = TestApp.audioStops()
        data.close(sheet)
        compare(presenter.dismissals, data.dismissals)
        compare(TestApp.audioStops(), stops + 1, "the player stopped")
    }

    function test_inASmallWindowTheBodyScrollsAndTheFooterStaysReachable() {
        const presenter = open({ sheetHeight: 400 })
        const sheet = presenter.sheet
        compare(sheet.height, 400)
        const body = part(sheet, "body")
        verify(body.contentHeight > body.height, "the body scrolls")
        const save = part(sheet, "saveButton")
        const bottom = save.mapToItem(sheet, 0, save.height).y
        verify(bottom <= sheet.height - 24 + 0.5, "the footer sits inside the sheet, at " + bottom)
        const header = part(sheet, "titleText")
        verify(header.mapToItem(sheet, 0, 0).y >= 24 - 0.5)

        // The last row and the volume card are reached by scrolling.
        body.contentY = body.contentHeight - body.height
        const volume = part(sheet, "volumeCard")
        const volumeBottom = volume.mapToItem(body, 0, volume.height).y
        verify(volumeBottom <= body.height, "the volume card scrolls into view")
        mouseClick(save)
        TestApp.advance(0.5)
        compare(presenter.dismissals, 1)
    }
}
