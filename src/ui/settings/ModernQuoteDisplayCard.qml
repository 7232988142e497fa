import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// The quote on show, in quotation marks, and "Get New Quote". A press hides the quote
// (`showQuoteEdited(false)`) and emits `refresh()`: the owner renews the quote `refreshDelay`
// seconds later, through something that outlives the card, so leaving the page in between does
// not drop the renewal. At that time the card shows the quote again (`showQuoteEdited(true)`);
// the owner keeps `showQuote`. Each press renews once.
AppCard {
    id: card

    property string quote
    property bool showQuote: false
    property color color: DesignTokens.accentPink
    property bool isRefreshing: false
    readonly property real refreshDelay: 0.3

    signal showQuoteEdited(bool value)
    signal refresh()

    function beginRefresh() {
        isRefreshing = true
        showQuoteEdited(false)
        // The owner's renewal is scheduled first, so the quote that comes in is the new one.
        refresh()
        Delay.after(refreshDelay, card, function () {
            card.showQuoteEdited(true)
            card.isRefreshing = false
        })
    }

    // The quote comes in from the leading side and leaves to the trailing side, fading.
    property bool _textMoving: false

    function _placeQuote(animated) {
        _textMoving = false
        if (showQuote) {
            quoteText.shift = animated ? -quoteText.width : 0
            quoteText.opacity = 0
        }
        _textMoving = animated
        quoteText.shift = showQuote ? 0 : quoteText.width
        quoteText.opacity = showQuote ? 1 : 0
        _textMoving = false
    }

    onShowQuoteChanged: _placeQuote(Motion.animationsEnabled)
    Component.onCompleted: _placeQuote(false)

    style: Kit.CardStyle.elevated
    padding: 16
    cornerRadius: 12
    shadow: ({ color: DesignTokens.shadow, radius: 8, x: 0, y: 4 })

    ColumnLayout {
        anchors.fill: parent
        spacing: 20

        Rectangle {
            id: quoteArea
            objectName: "quoteArea"
            Layout.alignment: Qt.AlignHCenter

            // Empty, the area keeps its padding and a height of 60 inside it.
            property real shownWidth: card.showQuote ? quoteText.width + 32 : 32
            property real shownHeight: Math.max(60, card.showQuote ? quoteText.height : 0) + 40
            SpringBehavior on shownWidth { response: 0.4; dampingFraction: 0.8; bounce: false }
            SpringBehavior on shownHeight { response: 0.4; dampingFraction: 0.8; bounce: false }
            Layout.preferredWidth: shownWidth
            Layout.preferredHeight: shownHeight

            radius: 12
            antialiasing: true
            color: KitHelpers.withOpacity(card.color, 0.05)
            border.width: 1
            border.color: KitHelpers.withOpacity(card.color, 0.2)

            Text {
                id: quoteText
                objectName: "quoteText"
                property real shift: 0
                SpringBehavior on shift { active: card._textMoving; response: 0.4; dampingFraction: 0.8; bounce: false }
                SpringBehavior on opacity { active: card._textMoving; response: 0.4; dampingFraction: 0.8; bounce: false }
                transform: Translate { x: quoteText.shift }

                anchors.centerIn: parent
                // As wide as the quote, wrapping within the card.
                width: Math.min(implicitWidth, Math.max(0, card.availableWidth - 32))
                visible: opacity > 0
                text: "\"" + card.quote + "\""
                textFormat: Text.PlainText
                font.family: DesignTokens.fontBody.family
                font.pixelSize: DesignTokens.fontBody.pixelSize
                font.weight: DesignTokens.fontBody.weight
                font.italic: true
                color: DesignTokens.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        AppButton {
            objectName: "refreshButton"
            Layout.alignment: Qt.AlignHCenter
            title: "Get New Quote"
            style: Kit.ButtonStyle.secondary
            size: Kit.ButtonSize.medium
            icon.name: card.isRefreshing ? "arrow.2.circlepath" : "sparkles"
            onClicked: card.beginRefresh()
        }
    }
}
