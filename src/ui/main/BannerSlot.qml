import QtQuick
import Vorela.Kit
import Vorela.Main
import Vorela.Engine
import Vorela.Services

// The place of one banner's card in the overlay: the card slides in (or starts in its place)
// and slides out before it goes.
Item {
    id: slot

    required property NotificationBannerOverlay overlay
    required property notificationBanner banner
    // Set when made: whether it slides in, or starts in its place.
    property bool slidesIn: false
    readonly property alias view: view
    property bool entered: !slidesIn
    property bool leaving: false
    readonly property bool present: entered && !leaving

    objectName: "bannerSlot"
    x: 20
    width: overlay.width - 40
    height: view.implicitHeight
    y: present ? 20 : -height
    opacity: present ? 1 : 0
    enabled: !leaving
    EaseBehavior on y { seconds: 0.3 }
    EaseBehavior on opacity { seconds: 0.3 }

    Component.onCompleted: entered = true

    function leave() {
        leaving = true
        Delay.after(0.3, slot, function () { slot.destroy() })
    }

    NotificationBannerView {
        id: view
        anchors.fill: parent
        notificationService: slot.overlay.notificationService
        banner: slot.banner
        onActionTriggered: (identifier) => slot.overlay.actionTriggered(identifier)
    }
}
