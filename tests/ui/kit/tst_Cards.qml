import QtQuick
import QtQuick.Layouts
import QtTest
import Vorela.Kit
import "helpers.js" as Helpers

TestCase {
    id: testCase
    name: "Cards"
    width: 800
    height: 800
    // TestCase hides itself by default; the controls under test must be visible to take clicks.
    visible: true
    when: windowShown

    // Layouts and positioners place their children when the next frame is prepared.
    function settle(item) {
        tryVerify(() => !Helpers.polishPending(testCase, item), 2000, "layout settled")
    }

    Component {
        id: cardComponent
        AppCard {
            padding: 16
            Rectangle { objectName: "content"; implicitWidth: 100; implicitHeight: 40; color: "red" }
        }
    }

    Component {
        id: titledComponent
        TitledCard {
            title: "Focus"
            Rectangle { objectName: "content"; Layout.preferredWidth: 100; Layout.preferredHeight: 40 }
        }
    }

    Component {
        id: headerComponent
        SectionHeader { width: 400; title: "Sound"; icon: "speaker.fill"; color: DesignTokens.accentCyan }
    }

    Component {
        id: pageComponent
        SettingsScrollContainer {
            width: 600
            height: 300
            SettingsContentSection {
                title: "Timer"
                subtitle: "Durations"
                Rectangle { objectName: "pageContent"; Layout.fillWidth: true; Layout.preferredHeight: 600 }
            }
        }
    }

    function fill(card) {
        return findChild(card, "cardFill")
    }

    function test_cardIsAsLargeAsItsPaddedContent() {
        const card = createTemporaryObject(cardComponent, testCase, {})
        settle(card)
        compare(card.width, 132)
        compare(card.height, 72)
        const content = findChild(card, "content")
        compare(content.mapToItem(card, 0, 0), Qt.point(16, 16))
    }

    function test_styles_data() {
        return [
            { tag: "standard", style: Kit.CardStyle.standard, fill: DesignTokens.backgroundCard, outline: 0 },
            { tag: "elevated", style: Kit.CardStyle.elevated, fill: DesignTokens.backgroundElevated, outline: 0 },
            { tag: "outlined", style: Kit.CardStyle.outlined, fill: DesignTokens.backgroundCard, outline: 1 },
            { tag: "minimal", style: Kit.CardStyle.minimal, fill: Qt.rgba(0, 0, 0, 0), outline: 0 },
        ]
    }

    function test_styles(data) {
        const card = createTemporaryObject(cardComponent, testCase, { style: data.style })
        settle(card)
        verify(Helpers.sameColor(fill(card).color, data.fill), "" + fill(card).color + " vs " + data.fill)
        compare(fill(card).border.width, data.outline)
        if (data.outline > 0)
            verify(Helpers.sameColor(fill(card).border.color, DesignTokens.border), "" + fill(card).border.color + " vs " + DesignTokens.border)
        verify(!card.background.casting, "no shadow without a shadow config")
    }

    function test_shadowFollowsItsConfig() {
        const card = createTemporaryObject(cardComponent, testCase, {
            shadow: { color: DesignTokens.shadow, radius: 2, x: 0, y: 1 } })
        verify(card.background.casting)
        compare(card.background.shadowRadius, 2)
        compare(card.background.shadowY, 1)
    }

    function test_titledCardWithoutSubtitle() {
        const card = createTemporaryObject(titledComponent, testCase, {})
        settle(card)
        verify(!findChild(card, "subtitleText").visible)
        verify(!card.background.casting)
        compare(card.cornerRadius, 12)
        const title = findChild(card, "titleText")
        const content = findChild(card, "content")
        const titleBottom = title.mapToItem(card, 0, title.height).y
        compare(content.mapToItem(card, 0, 0).y, titleBottom + 16)
    }

    function test_titledCardWithSubtitle() {
        const card = createTemporaryObject(titledComponent, testCase, { subtitle: "Sessions" })
        settle(card)
        const subtitle = findChild(card, "subtitleText")
        verify(subtitle.visible)
        compare(subtitle.text, "Sessions")
        verify(Helpers.sameColor(subtitle.color, DesignTokens.textSecondary), "" + subtitle.color + " vs " + DesignTokens.textSecondary)
        compare(subtitle.font.pixelSize, DesignTokens.fontSectionSubtitle.pixelSize)
    }

    function test_sectionHeaderWithoutSubtitleIsSixtyHigh() {
        const header = createTemporaryObject(headerComponent, testCase, {})
        settle(header)
        compare(header.height, 60)
        const tile = findChild(header, "iconTile")
        compare(tile.width, 44)
        compare(tile.height, 44)
        verify(!findChild(header, "subtitleText").visible)
    }

    function test_sectionHeaderSubtitleWraps() {
        const header = createTemporaryObject(headerComponent, testCase, {
            width: 240, subtitle: "A long subtitle that does not fit on a single line of this header" })
        settle(header)
        const subtitle = findChild(header, "subtitleText")
        verify(subtitle.lineCount > 1, "lines: " + subtitle.lineCount)
        verify(!subtitle.truncated)
        verify(header.height > 60)
    }

    function test_pageFrameFillsTheWidthAndScrollsItsPadding() {
        const page = createTemporaryObject(pageComponent, testCase, {})
        settle(page)
        const content = findChild(page, "pageContent")
        compare(content.width, 600 - 80)
        const title = findChild(page, "titleText")
        compare(title.mapToItem(page, 0, 0), Qt.point(40, 40))
        verify(Helpers.sameColor(page.color, DesignTokens.backgroundPrimary), "" + page.color + " vs " + DesignTokens.backgroundPrimary)
        const flick = page.flickable
        verify(flick.contentHeight > flick.height)
        flick.contentY = flick.contentHeight - flick.height
        compare(title.mapToItem(page, 0, 0).y, 40 - flick.contentY)
    }
}
