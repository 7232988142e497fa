import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.TestHarness
import "../kit/helpers.js" as Helpers

// The banner overlay over a layout that counts the clicks reaching it, on the real
// notification service.
TestCase {
    id: testCase
    name: "NotificationBannerOverlay"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        Item {
            id: page
            width: testCase.width
            height: testCase.height

            property alias overlay: overlay
            property int layoutClicks: 0
            // {identifier, showing, title}: what the service showed when the action arrived.
            property var actions: []
            // Set to drop the page from inside the action, as the settings page replaces the layout.
            property var onAction: null

            MouseArea {
                anchors.fill: parent
                onClicked: page.layoutClicks++
            }

            Component.onDestruction: testCase.pageGone = true

            NotificationBannerOverlay {
                id: overlay
                notificationService: TestApp.notificationService
                onActionTriggered: (identifier) => {
                    const service = TestApp.notificationService
                    page.actions.push({ identifier: identifier, showing: service.showingBanner,
                                        title: service.currentBanner.title })
                    if (page.onAction)
                        page.onAction()
                }
            }
        }
    }

    // A card on its own, made for the banner on show and left alive past it.
    Component {
        id: loneCardComponent
        NotificationBannerView {
            width: 960
            notificationService: TestApp.notificationService
        }
    }

    function init() {
        TestApp.reset()
        pageGone = false
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        return page
    }

    function show(type, title, message, actionText, actionIdentifier) {
        TestApp.showBanner(type, title, message, actionText, actionIdentifier)
        TestApp.settle()
    }

    function part(card, name) {
        const item = findChild(card, name)
        verify(item, name)
        return item
    }

    property bool pageGone: false

    function slotCount(overlay) {
        let count = 0
        for (let i = 0; i < overlay.children.length; ++i) {
            if (overlay.children[i].objectName === "bannerSlot")
                ++count
        }
        return count
    }

    // A press on the card's texts, moves through `points` (offsets from the press), a release at
    // the last; `during` is called before the release.
    function drag(card, points, during) {
        const x = 300
        const y = card.height / 2
        mousePress(card, x, y)
        for (const p of points) {
            for (let step = 1; step <= 4; ++step)
                mouseMove(card, x + p.x * step / 4, y + p.y * step / 4)
        }
        if (during)
            during()
        const last = points[points.length - 1]
        mouseRelease(card, x + last.x, y + last.y)
    }

    function test_eachTypeHasItsSymbolAndColour_data() {
        return [
            { tag: "sessionComplete", type: Model.NotificationBannerType.sessionComplete,
              symbol: "checkmark.circle.fill", color: DesignTokens.accentGreen },
            { tag: "achievementUnlocked", type: Model.NotificationBannerType.achievementUnlocked,
              symbol: "trophy.fill", color: DesignTokens.accentOrange },
            { tag: "milestone", type: Model.NotificationBannerType.milestone,
              symbol: "target", color: DesignTokens.accentCyan },
            { tag: "streakReminder", type: Model.NotificationBannerType.streakReminder,
              symbol: "flame.fill", color: DesignTokens.accentPurple },
            { tag: "encouragement", type: Model.NotificationBannerType.encouragement,
              symbol: "hand.thumbsup.fill", color: DesignTokens.accentPink },
        ]
    }

    function test_eachTypeHasItsSymbolAndColour(data) {
        const page = makePage()
        show(data.type, "Title", "Message", "Act", "act")
        const card = page.overlay.card
        verify(card)
        const symbol = part(card, "typeSymbol")
        compare(symbol.name, data.symbol)
        verify(Helpers.sameColor(symbol.color, data.color), "symbol colour")
        verify(Helpers.sameColor(part(card, "cardFill").border.color, KitHelpers.withOpacity(data.color, 0.3)),
               "stroke")
        verify(Helpers.sameColor(part(card, "actionButton").color, data.color), "action fill")
    }

    function test_aCompletedFocusPeriodShowsItsBannerAtTheTop() {
        const page = makePage()
        TestApp.timerManager.toggleTimer()
        TestApp.advance(1501)
        const card = page.overlay.card
        verify(card)
        settle(card)
        compare(part(card, "titleText").text, "Focus Complete! 🎯")
        compare(part(card, "typeSymbol").name, "checkmark.circle.fill")
        compare(part(card, "actionText").text, "Start Break")
        // Padded 20 from the sides and the top, across the layout.
        const slot = card.parent
        compare(slot.x, 20)
        compare(slot.y, 20)
        compare(slot.width, testCase.width - 40)
        verify(card.isVisible)
    }

    function test_theActionButtonNeedsBothTexts_data() {
        return [
            { tag: "both", text: "View Progress", identifier: "view_achievements", shown: true },
            { tag: "text only", text: "View Progress", identifier: undefined, shown: false },
            { tag: "identifier only", text: undefined, identifier: "view_achievements", shown: false },
            { tag: "neither", text: undefined, identifier: undefined, shown: false },
            { tag: "verbatim", text: "<i>Start</i> Break", identifier: "start_next_session", shown: true },
        ]
    }

    function test_theActionButtonNeedsBothTexts(data) {
        const page = makePage()
        show(Model.NotificationBannerType.milestone, "Milestone Reached! 🎯", "Halfway", data.text, data.identifier)
        const card = page.overlay.card
        const button = part(card, "actionButton")
        compare(button.visible, data.shown)
        if (data.shown)
            compare(part(card, "actionText").text, data.text)
        verify(part(card, "closeButton").visible)
    }

    function test_theTextsArePlainAndTheMessageKeepsToTwoLines() {
        const page = makePage()
        const message = "A message long enough to need more than two lines on a card of this width, "
                        .repeat(6)
        show(Model.NotificationBannerType.encouragement, "<b>Ana</b>, keep going", message)
        const card = page.overlay.card
        settle(card)
        const title = part(card, "titleText")
        compare(title.textFormat, Text.PlainText)
        compare(title.text, "<b>Ana</b>, keep going")
        compare(title.lineCount, 1)
        const text = part(card, "messageText")
        compare(text.textFormat, Text.PlainText)
        compare(text.lineCount, 2)
        verify(text.truncated)
    }

    function test_aFlexibleSpaceKeepsTheTextsOffTheButtons_data() {
        return [
            { tag: "short", message: "Short break complete.", wraps: false },
            { tag: "long", message: "A message long enough to run up to the buttons of a card of this width, ".repeat(2),
              wraps: true },
        ]
    }

    // Badge, texts, a flexible space of at least 8 and the buttons, 16 apart: the buttons stay
    // at the trailing edge, and a long message wraps before it reaches them.
    function test_aFlexibleSpaceKeepsTheTextsOffTheButtons(data) {
        const page = makePage()
        show(Model.NotificationBannerType.sessionComplete, "Focus Complete! 🎯", data.message, "Start Break",
             "start_next_session")
        const card = page.overlay.card
        settle(card)
        const texts = part(card, "texts")
        const spacer = part(card, "textsButtonsSpacer")
        const buttons = part(card, "buttons")
        const right = (item) => item.mapToItem(card, item.width, 0).x
        const left = (item) => item.mapToItem(card, 0, 0).x
        fuzzyCompare(right(buttons), card.width - 20, 0.5)
        verify(spacer.width >= 8, spacer.width)
        fuzzyCompare(left(buttons) - right(texts), 16 + spacer.width + 16, 0.5)
        compare(part(card, "messageText").lineCount > 1, data.wraps)
        if (data.wraps)
            fuzzyCompare(spacer.width, 8, 0.5)
        else
            verify(spacer.width > 8)
    }

    // The service shows a banner at once when none is showing, and brings a waiting one inside
    // the dismissal's animation: only that one slides in. Both slide out.
    function test_onlyABannerFromTheQueueSlidesIn() {
        const page = makePage()
        Motion.animationsEnabled = true
        try {
            show(Model.NotificationBannerType.encouragement, "one", "first")
            show(Model.NotificationBannerType.encouragement, "two", "second")
            const first = page.overlay.card
            verify(first)
            compare(first.banner.title, "one")
            const firstSlot = first.parent
            compare(firstSlot.y, 20)
            compare(firstSlot.opacity, 1)

            TestApp.notificationService.dismissBanner()
            verify(firstSlot.y > -firstSlot.height, "the first card jumped out")
            tryVerify(() => firstSlot.y <= -firstSlot.height + 0.5 || !firstSlot.visible, 3000, "the first card slides out")

            TestApp.advance(0.5)
            const second = page.overlay.card
            verify(second && second !== first)
            compare(second.banner.title, "two")
            const secondSlot = second.parent
            verify(secondSlot.y < 20, "the waiting banner's card starts in its place")
            tryCompare(secondSlot, "y", 20)
            tryCompare(secondSlot, "opacity", 1)
        } finally {
            Motion.animationsEnabled = false
        }
    }

    function test_theActionRunsBeforeTheDismissalAndSparesTheNextBanner() {
        const page = makePage()
        show(Model.NotificationBannerType.sessionComplete, "First", "One", "Start Break", "start_next_session")
        show(Model.NotificationBannerType.streakReminder, "Second", "Two")
        const first = page.overlay.card
        compare(part(first, "titleText").text, "First")

        mouseClick(part(first, "actionButton"))
        compare(page.actions.length, 1)
        compare(page.actions[0].identifier, "start_next_session")
        verify(page.actions[0].showing, "the banner was still up when the action ran")
        compare(page.actions[0].title, "First")
        verify(!TestApp.notificationService.showingBanner)
        compare(page.overlay.card, null)

        // The queued banner comes 0.5 s later on a card of its own, and keeps its full time.
        TestApp.advance(0.5)
        const second = page.overlay.card
        verify(second)
        verify(second !== first)
        compare(part(second, "titleText").text, "Second")
        verify(second.isVisible)
        compare(second.dragOffset, Qt.point(0, 0))
        TestApp.advance(4.8)
        compare(TestApp.notificationService.currentBanner.title, "Second")
        TestApp.advance(0.3)
        verify(!TestApp.notificationService.showingBanner)
        compare(page.overlay.card, null)
        // The card that left goes once it has slid away.
        TestApp.advance(0.3)
        tryVerify(() => slotCount(page.overlay) === 0, 1000, "no card left behind")
    }

    // A card outliving its banner (a late click, a fly-out finishing) never dismisses the next.
    function test_aLateDismissalLeavesTheBannerAfterIt_data() {
        return [
            { tag: "close", act: (card) => mouseClick(findChild(card, "closeButton")) },
            { tag: "action", act: (card) => mouseClick(findChild(card, "actionButton")) },
            { tag: "fly-out", act: (card) => { drag(card, [Qt.point(0, -80)]); TestApp.advance(0.3) } },
        ]
    }

    function test_aLateDismissalLeavesTheBannerAfterIt(data) {
        const service = TestApp.notificationService
        show(Model.NotificationBannerType.milestone, "First", "One", "View Progress", "view_achievements")
        show(Model.NotificationBannerType.encouragement, "Second", "Two")
        const card = createTemporaryObject(loneCardComponent, testCase, { banner: service.currentBanner })
        verify(card)
        settle(card)
        service.dismissBanner(service.currentBanner.id)
        TestApp.advance(0.5)
        compare(service.currentBanner.title, "Second")

        data.act(card)
        verify(service.showingBanner)
        compare(service.currentBanner.title, "Second")
    }

    function test_theViewRunningTheActionMayBeGoneBeforeItsDismissal() {
        failOnWarning(/.*/)
        const page = makePage()
        show(Model.NotificationBannerType.achievementUnlocked, "Achievement Unlocked! 🏆", "First Focus",
             "View Achievements", "view_achievements")
        page.onAction = () => page.destroy()
        mouseClick(part(page.overlay.card, "actionButton"))
        verify(!TestApp.notificationService.showingBanner)
        tryVerify(() => testCase.pageGone, 1000, "the page went")
    }

    function test_aFlungCardDismissesItsBannerEvenWhenTheCardIsGone() {
        const page = makePage()
        show(Model.NotificationBannerType.milestone, "Flung", "Away")
        drag(page.overlay.card, [Qt.point(0, -80)])
        page.destroy()
        tryVerify(() => testCase.pageGone, 1000, "the page went")
        TestApp.advance(0.2)
        verify(TestApp.notificationService.showingBanner)
        TestApp.advance(0.1)
        verify(!TestApp.notificationService.showingBanner)
    }

    function test_theSwipe_data() {
        return [
            { tag: "down", points: [Qt.point(0, 80)], during: Qt.point(0, 0), after: Qt.point(0, 0), flung: false },
            { tag: "under the threshold", points: [Qt.point(0, -8)], during: Qt.point(0, 0), after: Qt.point(0, 0),
              flung: false },
            { tag: "up 40", points: [Qt.point(0, -40)], during: Qt.point(0, -40), after: Qt.point(0, 0), flung: false },
            { tag: "up 80", points: [Qt.point(0, -80)], during: Qt.point(0, -80), after: Qt.point(0, -200), flung: true },
            { tag: "up 80 then back to +10", points: [Qt.point(0, -80), Qt.point(0, 10)], during: Qt.point(0, -80),
              after: Qt.point(0, 0), flung: false },
            { tag: "up and sideways", points: [Qt.point(60, -80)], during: Qt.point(60, -80),
              after: Qt.point(0, -200), flung: true },
        ]
    }

    function test_theSwipe(data) {
        const page = makePage()
        show(Model.NotificationBannerType.streakReminder, "Streak", "Keep it up")
        const card = page.overlay.card
        settle(card)
        const face = part(card, "bannerCard")
        drag(card, data.points, () => {
            compare(card.dragOffset, data.during)
            const at = face.mapToItem(card, 0, 0)
            compare(Qt.point(at.x, at.y), data.during, "the card follows the finger")
        })
        compare(card.dragOffset, data.after)
        compare(card.isVisible, !data.flung)
        compare(page.layoutClicks, 0, "the card took the pointer")
        // A flung card no longer takes clicks while it flies off.
        mouseClick(card, card.width / 2, card.height / 2)
        compare(page.layoutClicks, data.flung ? 1 : 0)
        TestApp.advance(0.2)
        verify(TestApp.notificationService.showingBanner)
        TestApp.advance(0.1)
        compare(TestApp.notificationService.showingBanner, !data.flung)
        if (!data.flung) {
            const at = face.mapToItem(card, 0, 0)
            compare(Qt.point(at.x, at.y), Qt.point(0, 0), "back in place")
        }
    }

    function test_theLayoutBelowTakesEveryClickButTheCards() {
        const page = makePage()
        const overlay = page.overlay
        mouseClick(overlay, 500, 50)
        mouseClick(overlay, 500, 600)
        compare(page.layoutClicks, 2, "no banner")

        show(Model.NotificationBannerType.encouragement, "Nice work", "Keep going", "Go", "go_on")
        const card = overlay.card
        settle(card)
        const cardMiddle = card.mapToItem(overlay, 300, card.height / 2)
        mouseClick(overlay, cardMiddle.x, cardMiddle.y)
        compare(page.layoutClicks, 2, "a click on the card stays on the card")
        mouseClick(overlay, 10, cardMiddle.y)
        mouseClick(overlay, 500, card.parent.y + card.height + 5)
        mouseClick(overlay, 500, 600)
        compare(page.layoutClicks, 5, "around the card")

        // The leaving card lets go of the pointer at once.
        mouseClick(part(card, "closeButton"))
        verify(!TestApp.notificationService.showingBanner)
        mouseClick(overlay, cardMiddle.x, cardMiddle.y)
        compare(page.layoutClicks, 6, "where the card was")
    }
}
