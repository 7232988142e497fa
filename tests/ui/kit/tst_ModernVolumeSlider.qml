import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernVolumeSlider"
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
            property alias slider: slider
            property real stored: 50
            width: 432
            height: 200
            ModernVolumeSlider {
                id: slider
                width: 432
                title: "Notification Volume"
                volume: parent.stored
                color: DesignTokens.accentPurple
                onVolumeEdited: (v) => parent.stored = v
            }
        }
    }

    SignalSpy { id: edits; signalName: "volumeEdited" }
    SignalSpy { id: reports; signalName: "valueChanged" }

    function make() {
        const holder = createTemporaryObject(boundComponent, testCase, {})
        settle(holder)
        edits.clear()
        reports.clear()
        edits.target = holder.slider
        reports.target = holder.slider
        return holder
    }

    function track(holder) {
        return findChild(holder.slider, "trackArea")
    }

    function test_clickAtTheEdges_data() {
        return [
            { tag: "leading edge", at: 0, volume: 0, symbol: "speaker.slash.fill" },
            { tag: "on the thumb left of the track", at: -4, volume: 0, symbol: "speaker.slash.fill" },
            { tag: "trailing edge", at: 400, volume: 100, symbol: "speaker.wave.3.fill" },
            { tag: "on the thumb right of the track", at: 404, volume: 100, symbol: "speaker.wave.3.fill" },
        ]
    }

    function test_clickAtTheEdges(data) {
        const holder = make()
        const area = track(holder)
        compare(area.width, 400)
        mouseClick(area, data.at, area.height / 2)
        compare(holder.stored, data.volume)
        compare(holder.slider.levelSymbol, data.symbol)
        compare(findChild(holder.slider, "percentText").text, data.volume + "%")
    }

    function test_dragIsClampedAndContinuous() {
        const holder = make()
        const area = track(holder)
        const y = area.height / 2
        mousePress(area, 100, y)
        verify(holder.slider.isDragging)
        compare(holder.stored, 25)
        mouseMove(area, -50, y)
        compare(holder.stored, 0)
        mouseMove(area, area.width + 50, y)
        compare(holder.stored, 100)
        mouseMove(area, 122, y)
        fuzzyCompare(holder.stored, 30.5, 1e-9)
        compare(findChild(holder.slider, "percentText").text, "30%")
        const movements = edits.count
        compare(reports.count, movements)
        for (let i = 0; i < movements; ++i)
            compare(reports.signalArguments[i][0], edits.signalArguments[i][0])
        mouseRelease(area, 122, y)
        verify(!holder.slider.isDragging)
        compare(edits.count, movements, "releasing writes nothing")
        compare(reports.count, movements, "releasing reports nothing")
    }

    function test_thumbGrowsWhileDraggingAndStaysOnTheFillEnd() {
        const holder = make()
        const area = track(holder)
        const thumb = findChild(holder.slider, "thumb")
        const fill = findChild(holder.slider, "fill")
        compare(thumb.width, 16)
        compare(thumb.x + thumb.width / 2, fill.width)
        mousePress(area, area.width * 0.6, area.height / 2)
        compare(thumb.width, 20)
        compare(thumb.x + thumb.width / 2, fill.width)
        fuzzyCompare(fill.width, area.width * 0.6, 1e-6)
        mouseRelease(area, area.width * 0.6, area.height / 2)
        compare(thumb.width, 16)
    }

    function test_newLevelSymbolEasesIn() {
        const holder = make()
        const glyph = findChild(holder.slider, "levelSymbol")
        compare(glyph.name, "speaker.wave.1.fill")
        Motion.animationsEnabled = true
        try {
            holder.stored = 0
            tryVerify(() => glyph.opacity < 1, 1000, "the old symbol fades out")
            tryVerify(() => glyph.name === "speaker.slash.fill" && glyph.opacity === 1, 1000, "the new one fades in")
        } finally {
            Motion.animationsEnabled = false
        }
    }

    function test_levelFollowsTheWholeNumber_data() {
        return [
            { tag: "0.5", volume: 0.5, text: "0%", symbol: "speaker.slash.fill" },
            { tag: "30.5", volume: 30.5, text: "30%", symbol: "speaker.fill" },
            { tag: "70.9", volume: 70.9, text: "70%", symbol: "speaker.wave.1.fill" },
            { tag: "71", volume: 71, text: "71%", symbol: "speaker.wave.3.fill" },
        ]
    }

    function test_levelFollowsTheWholeNumber(data) {
        const holder = make()
        holder.stored = data.volume
        compare(findChild(holder.slider, "percentText").text, data.text)
        compare(findChild(holder.slider, "levelSymbol").name, data.symbol)
        fuzzyCompare(findChild(holder.slider, "fill").width, track(holder).width * data.volume / 100, 1e-6)
        compare(edits.count, 0, "a change from outside reports nothing")
        compare(reports.count, 0)
    }
}
