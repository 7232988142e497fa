import QtQuick
import QtTest
import Vorela.Kit
import Vorela.Settings
import "../kit/helpers.js" as Helpers

TestCase {
    id: testCase
    name: "TipRows"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: quoteRow
        QuoteTipRow {
            width: 300
            icon: "clock"
            title: "Refresh every 5-15 minutes"
            description: "A new thought now and then keeps the quotes fresh without pulling you out of your work."
            color: DesignTokens.accentGreen
        }
    }

    Component {
        id: audioRow
        AudioTipRow {
            width: 300
            icon: "speaker.wave.2"
            title: "Keep volume moderate (30-70%)"
            description: "Loud enough to notice."
            color: DesignTokens.accentBlue
        }
    }

    function test_flagSwitchesBadgeAndTitle_data() {
        return [
            { tag: "quote", component: quoteRow, flag: "isCompleted", color: DesignTokens.accentGreen, icon: "clock" },
            { tag: "audio", component: audioRow, flag: "isOptimal", color: DesignTokens.accentBlue, icon: "speaker.wave.2" },
        ]
    }

    function test_flagSwitchesBadgeAndTitle(data) {
        const row = createTemporaryObject(data.component, testCase)
        const badge = findChild(row, "badge")
        const symbol = findChild(row, "badgeSymbol")
        const title = findChild(row, "titleText")

        verify(Helpers.sameColor(badge.color, DesignTokens.backgroundSecondary))
        compare(symbol.name, data.icon)
        verify(Helpers.sameColor(symbol.color, DesignTokens.textTertiary))
        verify(!title.font.strikeout)
        verify(Helpers.sameColor(title.color, DesignTokens.textPrimary))

        row[data.flag] = true
        verify(Helpers.sameColor(badge.color, data.color))
        compare(symbol.name, "checkmark")
        verify(Helpers.sameColor(symbol.color, Qt.rgba(1, 1, 1, 1)))
        verify(title.font.strikeout)
        verify(Helpers.sameColor(title.color, DesignTokens.textSecondary))
    }

    function test_aLongDescriptionWrapsAndGrowsTheRow() {
        const row = createTemporaryObject(quoteRow, testCase)
        const description = findChild(row, "descriptionText")
        tryVerify(() => description.lineCount > 1)
        // Taller than the badge with its margins: the wrapped lines set the height.
        tryVerify(() => row.implicitHeight > 40 + 8 + 1)
    }

    // 4 above and below whichever is taller: the texts of a wrapped tip, or the badge.
    function test_theRowIsPaddedAroundItsTallerPart_data() {
        return [
            { tag: "wrapped texts", component: quoteRow, tallerPart: "texts" },
            { tag: "badge", component: audioRow, tallerPart: "badge" },
        ]
    }

    function test_theRowIsPaddedAroundItsTallerPart(data) {
        const row = createTemporaryObject(data.component, testCase)
        const taller = findChild(row, data.tallerPart)
        const other = findChild(row, data.tallerPart === "badge" ? "texts" : "badge")
        tryVerify(() => taller.height > other.height)
        tryCompare(row, "implicitHeight", taller.height + 8)
        compare(taller.mapToItem(row, 0, 0).y, 4)
    }
}
