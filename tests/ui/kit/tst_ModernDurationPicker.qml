import QtQuick
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "ModernDurationPicker"
    width: 600
    height: 500
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    Component {
        id: pickerComponent
        ModernDurationPicker {
            width: 420
            title: "Focus Duration"
            icon: "brain.head.profile"
            value: 25
            range: [1, 90]
            color: DesignTokens.accentPurple
        }
    }

    SignalSpy { id: reports; signalName: "valueChosen" }

    // Reports made while the card is being created, which a spy attached afterwards misses.
    property var creationReports: []
    Component {
        id: expandedComponent
        ModernDurationPicker {
            width: 420
            title: "Long Break"
            icon: "moon.stars.fill"
            range: [1, 60]
            isExpanded: true
            onValueChosen: (minutes) => testCase.creationReports.push(minutes)
        }
    }

    function make(properties) {
        const picker = createTemporaryObject(pickerComponent, testCase, properties)
        settle(picker)
        reports.clear()
        reports.target = picker
        return picker
    }

    function reported() {
        const values = []
        for (let i = 0; i < reports.count; ++i)
            values.push(reports.signalArguments[i][0])
        return values
    }

    function expand(picker) {
        mouseClick(findChild(picker, "expandButton"))
        verify(picker.isExpanded)
    }

    function selectedPresets(picker) {
        return picker.presets.filter(p => findChild(picker, "preset" + p).selected)
    }

    function test_startsCollapsedShowingTheValue() {
        const picker = make({})
        verify(!picker.isExpanded)
        verify(!findChild(picker, "expandedSection").visible)
        compare(findChild(picker, "valueText").text, "25 minutes")
        compare(picker.tempValue, 25)
    }

    function test_theValueNamesItsUnitInTheSingularForOneMinute_data() {
        return [
            { tag: "1", value: 1, text: "1 minute" },
            { tag: "2", value: 2, text: "2 minutes" },
            { tag: "60", value: 60, text: "60 minutes" },
        ]
    }

    function test_theValueNamesItsUnitInTheSingularForOneMinute(data) {
        const picker = make({ value: data.value })
        compare(findChild(picker, "valueText").text, data.text)
    }

    function test_appearingExpandedReportsNothing() {
        creationReports = []
        const picker = createTemporaryObject(expandedComponent, testCase, { value: 30 })
        settle(picker)
        verify(findChild(picker, "expandedSection").visible)
        compare(picker.tempValue, 30)
        compare(creationReports, [])
        picker.value = 40
        compare(creationReports, [40])
    }

    function test_onlyTheChevronExpandsAndExpandingReportsNothing() {
        const picker = make({})
        mouseClick(findChild(picker, "badge"))
        mouseClick(findChild(picker, "titleText"))
        verify(!picker.isExpanded)
        expand(picker)
        verify(findChild(picker, "expandedSection").visible)
        compare(reports.count, 0)
        mouseClick(findChild(picker, "expandButton"))
        verify(!picker.isExpanded)
        compare(reports.count, 0)
    }

    function test_presetsByTitle_data() {
        return [
            { tag: "focus", title: "Focus Duration", presets: [15, 25, 30, 45] },
            { tag: "short", title: "Short Break", presets: [3, 5, 10, 15] },
            { tag: "long", title: "Long Break", presets: [10, 15, 20, 30] },
            { tag: "other", title: "Warm-up", presets: [5, 10, 15, 20] },
        ]
    }

    function test_presetsByTitle(data) {
        const picker = make({ title: data.title })
        compare(picker.presets, data.presets)
        for (const p of data.presets)
            verify(findChild(picker, "preset" + p), "button " + p)
    }

    function test_newPresetReportsTwiceSelectedPresetOnce() {
        const picker = make({})
        expand(picker)
        mouseClick(findChild(picker, "preset45"))
        compare(reported(), [45, 45])
        compare(picker.tempValue, 45)
        compare(picker.value, 25, "the picker never writes its value")
        compare(findChild(picker, "valueText").text, "25 minutes")
        reports.clear()
        mouseClick(findChild(picker, "preset45"))
        compare(reported(), [45])
    }

    function test_exactlyTheMatchingPresetIsSelected() {
        const picker = make({})
        expand(picker)
        compare(selectedPresets(picker), [25])
        const other = make({ value: 22 })
        mouseClick(findChild(other, "expandButton"))
        compare(selectedPresets(other), [])
    }

    function test_presetOutsideTheRangeIsReportedUnchanged() {
        const picker = make({ range: [1, 20] })
        expand(picker)
        compare(findChild(picker, "lowerBoundText").text, "1")
        compare(findChild(picker, "upperBoundText").text, "20")
        mouseClick(findChild(picker, "preset45"))
        compare(reported(), [45, 45])
    }

    function test_sliderReportsEachNewWholeNumberOnce() {
        const picker = make({})
        expand(picker)
        const slider = findChild(picker, "slider")
        mousePress(slider, slider.leftPadding + 1, slider.height / 2)
        compare(picker.tempValue, 1)
        mouseMove(slider, slider.leftPadding + 1, slider.height / 2)
        mouseMove(slider, slider.width - slider.rightPadding - 1, slider.height / 2)
        compare(picker.tempValue, 90)
        mouseRelease(slider, slider.width - slider.rightPadding - 1, slider.height / 2)
        compare(reported(), [1, 90])
        verify(Number.isInteger(picker.tempValue))
    }

    function test_outsideChangeIsCopiedAndReportedOnlyWhileExpanded() {
        const picker = make({})
        picker.value = 30
        compare(picker.tempValue, 30)
        compare(reports.count, 0)
        expand(picker)
        picker.value = 40
        compare(picker.tempValue, 40)
        compare(reported(), [40])
        compare(findChild(picker, "valueText").text, "40 minutes")
    }

    function test_collapsingKeepsTheWorkingValue() {
        const picker = make({})
        expand(picker)
        mouseClick(findChild(picker, "preset15"))
        mouseClick(findChild(picker, "expandButton"))
        expand(picker)
        compare(picker.tempValue, 15)
        compare(selectedPresets(picker), [15])
    }
}
