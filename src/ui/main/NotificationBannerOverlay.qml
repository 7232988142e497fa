import QtQuick
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Services

// The notification service's current banner as a card at the top of the full layout. Only the
// card takes pointer input: everywhere else, with or without a banner, clicks reach the layout
// below. Each banner gets a card of its own, which slides out at the top when the service lets
// the banner go. A banner the service brings from its queue, after a dismissal, slides in the
// same way; one it shows at once is just there (the card's own arrival still plays).
Item {
    id: overlay

    required property NotificationService notificationService

    // A banner's action, by its identifier; the card dismisses its banner right after.
    signal actionTriggered(string identifier)

    // The card of the banner on show, null while none is; a card on its way out is no longer it.
    // Read-only for callers.
    property Item card: null

    // The lowest a card reaches, its message on two lines: what lies under it cannot be
    // clicked while it shows, so the layout keeps its controls below.
    readonly property real cardsBottom: 20 + 32 + Math.max(48, titleProbe.implicitHeight + 4 + messageProbe.implicitHeight)

    Text {
        id: titleProbe
        visible: false
        text: "X"
        font: DesignTokens.font(16, DesignTokens.fontWeightSemibold)
    }
    Text {
        id: messageProbe
        visible: false
        text: "X\nX"
        font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
    }

    anchors.fill: parent

    // A banner's place: it may slide in from above the top edge; it slides back out, then goes.
    // A banner's slot (its card, which slides in and out), compiled at the first banner.
    property Component slotComponent: null

    // `changed`: the service has just made the banner current (at overlay creation the banner
    // arrives with the page, which has its own entrance).
    function showCurrentBanner(changed) {
        const service = notificationService
        const banner = service ? service.currentBanner : null
        const wanted = service && service.showingBanner && BannerStyle.isBanner(banner) ? banner.id : ""
        if (card && card.bannerId === wanted)
            return
        if (card) {
            card.parent.leave()
            card = null
        }
        if (wanted === "")
            return
        if (!slotComponent)
            slotComponent = Qt.createComponent("BannerSlot.qml")
        card = slotComponent.createObject(overlay, {
            overlay: overlay,
            banner: banner,
            slidesIn: changed === true && service.currentBannerQueued
        }).view
    }

    Connections {
        target: overlay.notificationService
        function onShowingBannerChanged() { overlay.showCurrentBanner(true) }
        function onCurrentBannerChanged() { overlay.showCurrentBanner(true) }
    }

    Component.onCompleted: showCurrentBanner()
}
