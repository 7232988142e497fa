import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Settings
import "../kit/helpers.js" as Helpers

// The quotes page's preview and statistics cards on their own.
TestCase {
    id: testCase
    name: "QuoteCards"
    width: 600
    height: 500
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.*/)
    }

    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    Component {
        id: statsComponent
        QuoteStatsCard { width: 480 }
    }

    Component {
        id: quoteComponent
        ModernQuoteDisplayCard { width: 480 }
    }

    function test_theStatisticsCardShowsItsNumbers_data() {
        return [
            { tag: "three of eight", count: 3, total: 8, interval: 7, personal: true,
              categories: "3/8", minutes: "7m", personalText: "Yes", tint: DesignTokens.accentGreen, coverage: "37%", fill: 3 / 8 },
            { tag: "none", count: 0, total: 8, interval: 5, personal: false,
              categories: "0/8", minutes: "5m", personalText: "No", tint: DesignTokens.textTertiary, coverage: "0%", fill: 0 },
            { tag: "all", count: 8, total: 8, interval: 60, personal: false,
              categories: "8/8", minutes: "60m", personalText: "No", tint: DesignTokens.textTertiary, coverage: "100%", fill: 1 },
            { tag: "no categories in total", count: 3, total: 0, interval: 5, personal: false,
              categories: "3/0", minutes: "5m", personalText: "No", tint: DesignTokens.textTertiary, coverage: "0%", fill: 0 },
        ]
    }

    function test_theStatisticsCardShowsItsNumbers(data) {
        const card = createTemporaryObject(statsComponent, testCase, {
            categoriesCount: data.count, totalCategories: data.total,
            intervalMinutes: data.interval, isPersonalized: data.personal,
        })
        settle(card)
        compare(findChild(findChild(card, "categoriesTile"), "valueText").text, data.categories)
        compare(findChild(findChild(card, "intervalTile"), "valueText").text, data.minutes)
        const personal = findChild(card, "personalTile")
        compare(findChild(personal, "valueText").text, data.personalText)
        verify(Helpers.sameColor(findChild(personal, "tileSymbol").color, data.tint))
        compare(findChild(card, "coverageText").text, data.coverage)
        const bar = findChild(card, "coverageBar")
        fuzzyCompare(findChild(card, "coverageFill").width, bar.width * data.fill, 0.01)
    }

    function test_anEmptyQuoteShowsAPairOfQuotationMarks() {
        const card = createTemporaryObject(quoteComponent, testCase, { quote: "", showQuote: true })
        compare(findChild(card, "quoteText").text, "\"\"")
    }

    function test_aHiddenQuoteLeavesAnEmptyTintedBox() {
        const card = createTemporaryObject(quoteComponent, testCase,
                                           { quote: "A long thought that wraps over more than one line of the card, surely.", showQuote: true })
        settle(card)
        const area = findChild(card, "quoteArea")
        const text = findChild(card, "quoteText")
        verify(text.lineCount > 1, "wraps within the card")
        compare(area.width, text.width + 32)
        verify(area.width <= card.availableWidth)
        card.showQuote = false
        settle(card)
        verify(!text.visible)
        compare(area.width, 32)
        compare(area.height, 100)
        fuzzyCompare(area.mapToItem(card, area.width / 2, 0).x, card.width / 2, 0.5)
    }

    function test_aShortQuoteMakesANarrowArea() {
        const card = createTemporaryObject(quoteComponent, testCase, { quote: "Go.", showQuote: true })
        settle(card)
        const area = findChild(card, "quoteArea")
        const text = findChild(card, "quoteText")
        compare(text.lineCount, 1)
        verify(area.width < 120)
        compare(area.height, 100, "the minimum height of 60 and the padding")
    }
}
