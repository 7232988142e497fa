import QtQuick
import QtQuick.Layouts
import QtTest
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers
import "layoutChecks.js" as Checks

TestCase {
    id: testCase
    name: "ProfileSettingsView"
    width: 620
    height: 1600
    visible: true
    when: windowShown

    Component {
        id: coordinatorComponent
        SettingsCoordinator {}
    }

    Component {
        id: pageComponent
        ProfileSettingsView {
            width: testCase.width
            height: testCase.height
        }
    }

    property Item page: null

    function init() {
        TestApp.reset()
        failOnWarning(/.*/)
    }

    // The page goes before its coordinator, as in the shell.
    function cleanup() {
        Motion.animationsEnabled = false
        if (page)
            page.destroy()
        page = null
    }

    function makePage(width) {
        const coordinator = createTemporaryObject(coordinatorComponent, testCase)
        coordinator.loadSettings()
        coordinator.syncFromSettingsManager(TestApp.statsManager)
        page = pageComponent.createObject(testCase, {
            coordinator: coordinator,
            quotesManager: TestApp.quotesManager,
            greetingManager: TestApp.greetingManager,
            width: width || testCase.width,
        })
        settle(page)
        return page
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function child(name) {
        const found = findChild(page, name)
        verify(found !== null, name)
        return found
    }

    function shown(name) {
        const item = child(name)
        return item.visible && item.opacity > 0
    }

    function openForm() {
        mouseClick(findChild(child("profileCard"), "editButton"))
        settle(page)
        verify(shown("editBlock"))
        verify(!shown("profileBlock"))
    }

    // Keys as typed into the focused name field.
    function type(text) {
        const entry = findChild(child("nameField"), "entry")
        mouseClick(entry)
        for (const character of text)
            keyClick(character)
    }

    function clearField() {
        const entry = findChild(child("nameField"), "entry")
        mouseClick(entry)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Backspace)
    }

    // What a paste hands the page: the field's edit, cut to the limit on the next turn.
    function paste(text) {
        child("nameField").textEdited(text)
        tryVerify(() => KitHelpers.graphemeCount(page.tempName) <= 50)
    }

    function saveButton() { return child("saveButton") }

    function test_aFreshInstallInvitesAName() {
        makePage()
        verify(!page.isEditing)
        compare(page.tempName, "")
        const card = child("profileCard")
        compare(findChild(card, "nameText").text, "Add your name")
        verify(!findChild(card, "subtitleText").visible)
        verify(!shown("statsBlock"))
        verify(!child("nameTip").done)
        verify(Helpers.sameColor(findChild(child("nameTip"), "badge").color, DesignTokens.backgroundCard))
        compare(findChild(child("nameTip"), "badgeSymbol").name, "lightbulb.fill")
        verify(!child("settingsTip").done)

        openForm()
        compare(saveButton().title, "Add Name")
        verify(!saveButton().enabled)
        verify(!child("removeButton").visible)
        compare(findChild(child("nameField"), "counterText").text, "0/50")
        compare(TestApp.logLines().filter(l => l.indexOf("Unknown symbol") >= 0), [])
    }

    function test_saveStoresTheTrimmedNameAndHandsItToBothManagers() {
        makePage()
        const quotes = TestApp.quotesManager
        const quoteSpy = signalSpy.createObject(testCase, { target: quotes, signalName: "currentQuoteChanged" })
        openForm()
        type("   ")
        compare(page.tempName, "   ")
        verify(!saveButton().enabled)
        type("Ada  ")
        verify(saveButton().enabled)
        mouseClick(saveButton())

        verify(!page.isEditing)
        compare(page.coordinator.tempUserName, "   Ada  ")
        compare(page.coordinator.userName, "Ada")
        compare(TestApp.storedValue("userName"), "Ada")
        compare(quotes.userName, "Ada")
        verify(quoteSpy.count >= 1, "the quote was rebuilt")
        compare(TestApp.greetingManager.userName, "Ada")
        verify(TestApp.greetingManager.currentGreeting.endsWith(", Ada"), TestApp.greetingManager.currentGreeting)

        settle(page)
        verify(shown("profileBlock"))
        verify(!shown("editBlock"))
        compare(findChild(child("profileCard"), "nameText").text, "Ada")
        // Greetings are on and personalised quotes off by default.
        compare(findChild(child("profileCard"), "subtitleText").text, "Personal Greetings")
        verify(shown("statsBlock"))
        compare(findChild(child("quotesStat"), "valueText").text, "Disabled")
        compare(findChild(child("greetingsStat"), "valueText").text, "Enabled")
        verify(Helpers.sameColor(findChild(child("greetingsStat"), "valueText").color, DesignTokens.accentGreen))
        verify(Helpers.sameColor(findChild(child("quotesStat"), "valueText").color, DesignTokens.textTertiary))
        verify(child("nameTip").done)
        compare(findChild(child("nameTip"), "badgeSymbol").name, "checkmark")
        verify(findChild(child("nameTip"), "titleText").font.strikeout)
        quoteSpy.destroy()
    }

    function test_aSavedNameIsEditedFromAndCancelStoresNothing() {
        TestApp.setStoredValue("userName", "Ada")
        makePage()
        compare(page.tempName, "Ada")
        openForm()
        compare(saveButton().title, "Save Changes")
        verify(child("removeButton").visible)
        type(" Lovelace")
        compare(page.tempName, "Ada Lovelace")
        mouseClick(child("cancelButton"))
        verify(!page.isEditing)
        compare(TestApp.storedValue("userName"), "Ada")
        compare(page.coordinator.userName, "Ada")
        compare(TestApp.greetingManager.userName, "")
        openForm()
        compare(page.tempName, "Ada")
        compare(findChild(child("nameField"), "entry").text, "Ada")
    }

    function test_removeDeletesTheKeyAndTheManagersLoseTheName() {
        TestApp.setStoredValue("userName", "Ada")
        TestApp.rebuild()
        verify(TestApp.greetingManager.currentGreeting.endsWith(", Ada"))
        makePage()
        openForm()
        mouseClick(child("removeButton"))
        verify(!page.isEditing)
        verify(!TestApp.hasStoredValue("userName"))
        compare(page.coordinator.userName, "")
        compare(TestApp.quotesManager.userName, "")
        compare(TestApp.greetingManager.userName, "")
        verify(!TestApp.greetingManager.currentGreeting.endsWith(", Ada"), TestApp.greetingManager.currentGreeting)
        settle(page)
        compare(findChild(child("profileCard"), "nameText").text, "Add your name")
        verify(!shown("statsBlock"))
        verify(!child("nameTip").done)
        // The typed name stays until the form opens again.
        compare(page.tempName, "Ada")
    }

    function test_theFieldKeepsFiftyCharacters_data() {
        const technologist = "\u{1F469}\u200D\u{1F4BB}"
        return [
            { tag: "letters", pasted: "a".repeat(60), kept: "a".repeat(50) },
            { tag: "emoji sequences", pasted: technologist.repeat(55), kept: technologist.repeat(50) },
        ]
    }

    function test_theFieldKeepsFiftyCharacters(data) {
        makePage()
        openForm()
        paste(data.pasted)
        compare(page.tempName, data.kept)
        compare(findChild(child("nameField"), "counterText").text, "50/50")
        verify(saveButton().enabled)
        mouseClick(saveButton())
        compare(TestApp.storedValue("userName"), data.kept)
    }

    function test_aLongerStoredNameCanBeSavedAsItIs() {
        const stored = "Alexandrina Victoria of Kensington, Queen of the Realm"
        verify(stored.length > 50)
        TestApp.setStoredValue("userName", stored)
        makePage()
        openForm()
        compare(page.tempName, stored)
        verify(saveButton().enabled)
        mouseClick(saveButton())
        compare(TestApp.storedValue("userName"), stored)
        compare(TestApp.greetingManager.userName, stored)
    }

    // Runs `action` under animation and checks that the tips card glides from where it is to
    // `to` (or to where it comes to rest, when undefined) as the blocks above take turns.
    function checkTipsGlide(action, to, what) {
        const tips = child("tipsCard")
        const from = tips.y
        const record = Checks.followY(tips, testCase.Window.window)
        action()
        tryVerify(() => !["profileBlock", "editBlock", "statsBlock"].some(name => child(name).transitioning),
                  5000, what + ": the blocks came to rest")
        settle(page)
        record.stop()
        compare(Checks.glideFault(record, from, to === undefined ? tips.y : to), "", what)
    }

    function test_theCardAndTheFormTakeTurnsWithoutAJump() {
        TestApp.setStoredValue("userName", "Ada")
        makePage()
        const tips = child("tipsCard")
        const shownAt = tips.y
        openForm()
        const editingAt = tips.y
        verify(editingAt > shownAt + 20, "the form is taller than the card")
        mouseClick(child("cancelButton"))
        settle(page)
        compare(tips.y, shownAt)

        Motion.animationsEnabled = true
        const editButton = findChild(child("profileCard"), "editButton")
        checkTipsGlide(() => mouseClick(editButton), editingAt, "Edit")
        checkTipsGlide(() => mouseClick(child("cancelButton")), shownAt, "Cancel")
        checkTipsGlide(() => mouseClick(editButton), editingAt, "Edit again")
        checkTipsGlide(() => mouseClick(saveButton()), shownAt, "Save")
        checkTipsGlide(() => mouseClick(editButton), editingAt, "Edit once more")
        // The stats card leaves with the form.
        checkTipsGlide(() => mouseClick(child("removeButton")), undefined, "Remove Name")
        verify(tips.y < shownAt, "the stats card's place is given up")
        verify(!shown("statsBlock"))
    }

    function test_markupInANameShowsAsTyped() {
        makePage()
        openForm()
        type("<b>x</b>")
        mouseClick(saveButton())
        compare(TestApp.storedValue("userName"), "<b>x</b>")
        settle(page)
        const name = findChild(child("profileCard"), "nameText")
        compare(name.text, "<b>x</b>")
        compare(name.textFormat, Text.PlainText)
        // Drawn as its eight characters, not as a bold "x".
        verify(name.contentWidth > 4 * name.font.pixelSize * 0.5, "" + name.contentWidth)
        verify(TestApp.greetingManager.currentGreeting.endsWith(", <b>x</b>"))
    }

    function test_theCardSubtitleAndStatsFollowTheCoordinator() {
        TestApp.setStoredValue("userName", "Ada")
        makePage()
        const subtitle = findChild(child("profileCard"), "subtitleText")
        compare(subtitle.text, "Personal Greetings")
        page.coordinator.enablePersonalizedQuotes = true
        compare(subtitle.text, "Personalized Quotes • Personal Greetings")
        compare(findChild(child("quotesStat"), "valueText").text, "Enabled")
        verify(child("quotesTip").done)
        page.coordinator.updateShowGreetings(false, TestApp.statsManager)
        compare(subtitle.text, "Personalized Quotes")
        compare(findChild(child("greetingsStat"), "valueText").text, "Disabled")
        page.coordinator.enablePersonalizedQuotes = false
        compare(subtitle.text, "Focus Master")
        verify(!child("settingsTip").done)
    }

    function isLayout(item) {
        return item instanceof RowLayout || item instanceof ColumnLayout || item instanceof GridLayout
    }

    // Each piece sits inside its row or column, in both states and at both widths of the pane.
    function test_everyPieceLiesInsideItsLayout_data() {
        return [
            { tag: "shown, narrow", width: 620, editing: false },
            { tag: "editing, narrow", width: 620, editing: true },
            { tag: "shown, wide", width: 1008, editing: false },
            { tag: "editing, wide", width: 1008, editing: true },
        ]
    }

    function test_everyPieceLiesInsideItsLayout(data) {
        TestApp.setStoredValue("userName", "Ada Lovelace")
        makePage(data.width)
        if (data.editing)
            page.setEditing(true)
        settle(page)
        compare(Checks.piecesOutside(page, isLayout), [])
        for (const name of ["quotesStat", "greetingsStat", "createdStat"])
            compare(findChild(child(name), "titleText").lineCount, 1)
    }

    function test_profileCreatedShowsTodaysDate() {
        TestApp.setStoredValue("userName", "Ada")
        TestApp.setNow("2026-03-11T00:30:00")
        makePage()
        const value = findChild(child("createdStat"), "valueText").text
        compare(value, ProfileRules.todayText())
        verify(value.indexOf("11") >= 0 && value.indexOf("2026") >= 0, value)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
