import QtQuick
import Vorela.Kit
import Vorela.Main
import Vorela.Shell
import Vorela.Engine
import Vorela.Services

// The main window's root view. It reaches the rest of the program only through the nine
// objects that main() hands it. It shows one of three pages (the compact panel, the settings
// page, the full layout) and the sound sheet over them while `showSoundPicker` is on.
Rectangle {
    id: contentView

    required property WindowManager windowManager
    required property AppNavigationManager navigationManager
    required property StatsManager statsManager
    required property TimerManager timerManager
    required property AppModeManager appModeManager
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager
    required property AudioService audioService
    required property NotificationService notificationService

    property bool showSoundPicker: false

    // The operations behind the bar's buttons and the banners' actions.
    readonly property MainWindowController controller: MainWindowController {
        windowManager: contentView.windowManager
        navigationManager: contentView.navigationManager
        timerManager: contentView.timerManager
        appModeManager: contentView.appModeManager
    }

    // The window content's size, read here once and handed to every view that sizes from it.
    readonly property real w: width
    readonly property real h: height

    enum Page { Compact, Settings, Full }

    // The compact panel wins over the settings page.
    readonly property int page: windowManager.isCompact ? ContentView.Page.Compact
                              : navigationManager.currentPage === Model.AppPage.settings ? ContentView.Page.Settings
                              : ContentView.Page.Full

    // A banner's action button. What the action changes animates where it shows (the page
    // switch, the ring, the pills), each with its own animation.
    function handleNotificationAction(identifier) {
        controller.handleNotificationAction(identifier)
    }

    color: DesignTokens.backgroundPrimary
    Component.onCompleted: shownPage = page

    // A change to or from the compact panel springs (0.5, 0.7), one between the other two pages
    // (0.4, 0.8). The spring is set before any page moves.
    property int shownPage: -1
    property real pageResponse: 0.4
    property real pageDamping: 0.8
    onPageChanged: {
        // The first page shows still: the window opens on it rather than moving into it.
        if (shownPage === -1)
            return
        const compactChanged = shownPage === ContentView.Page.Compact || page === ContentView.Page.Compact
        shownPage = page
        pageResponse = compactChanged ? 0.5 : 0.4
        pageDamping = compactChanged ? 0.7 : 0.8
        compactPage.follow(Motion.animationsEnabled)
        settingsPage.follow(Motion.animationsEnabled)
        fullPage.follow(Motion.animationsEnabled)
    }

    // One page: made when it is shown, kept while it leaves, gone once it has left.
    component PageSlot: Item {
        id: slot

        required property int key
        required property Component content
        property real enterScale: 1
        property real exitScale: 1
        // A page with state of its own is made anew when called back during its exit, instead
        // of turning round as it stands.
        property bool renewOnReturn: false
        property bool _renewing: false

        // On while shown and during the exit.
        property bool alive: false
        readonly property bool leaving: alive && !shown
        readonly property var pageItem: loader.item

        anchors.fill: parent
        visible: alive
        z: shown ? 1 : 0

        function show(animated) {
            // A page called back during its exit turns round from where it stands.
            const wasAlive = alive
            exit.stop()
            alive = true
            if (wasAlive && renewOnReturn) {
                _renewing = true
                _renewing = false
            }
            if (!animated) {
                enter.stop()
                scale = 1
                opacity = 1
                return
            }
            if (!wasAlive) {
                scale = enterScale
                opacity = 0
            }
            enter.restart()
        }

        function hide(animated) {
            enter.stop()
            if (!alive)
                return
            if (!animated) {
                exit.stop()
                alive = false
                return
            }
            exit.restart()
        }

        // Whether the slot was last told to show.
        property bool shown: false

        function follow(animated) {
            // Read here, not through a binding that may not have caught up yet.
            const now = contentView.page === key
            if (now === shown)
                return
            shown = now
            now ? show(animated) : hide(animated)
        }

        Component.onCompleted: follow(false)

        // Animation switched off mid-way lands every page where it is going.
        Connections {
            target: Motion
            function onAnimationsEnabledChanged() {
                if (!Motion.animationsEnabled)
                    slot.shown ? slot.show(false) : slot.hide(false)
            }
        }

        ParallelAnimation {
            id: enter
            NumberAnimation {
                target: slot; property: "scale"; to: 1
                duration: Motion.springDuration(contentView.pageResponse, contentView.pageDamping)
                easing.type: Easing.OutBack
                easing.overshoot: Motion.springOvershoot(contentView.pageDamping)
            }
            NumberAnimation {
                target: slot; property: "opacity"; to: 1
                duration: Motion.springDuration(contentView.pageResponse, contentView.pageDamping)
                easing.type: Easing.OutCubic
            }
        }

        SequentialAnimation {
            id: exit
            ParallelAnimation {
                NumberAnimation {
                    target: slot; property: "scale"; to: slot.exitScale
                    duration: Motion.springDuration(contentView.pageResponse, contentView.pageDamping)
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: slot; property: "opacity"; to: 0
                    duration: Motion.springDuration(contentView.pageResponse, contentView.pageDamping)
                    easing.type: Easing.OutCubic
                }
            }
            ScriptAction { script: slot.alive = false }
        }

        Loader {
            id: loader
            anchors.fill: parent
            active: slot.alive && !slot._renewing
            sourceComponent: slot.content
        }
    }

    // A page leaving or entering is drawn blended, and a GPU driver that compiles its programs
    // at first use (Mesa's llvmpipe on a fresh cache) would spend the first page switch's frames
    // on it. So once, after the first frame, the pages are drawn blended for a frame at an
    // opacity just under the renderer's opaque limit (0.999), which keeps every pixel within a
    // step of its colour, and opaque again at the next. Not under the software renderer, which
    // compiles nothing, nor without animations, which switch pages without fading.
    property bool warmUpBlending: GraphicsInfo.api !== GraphicsInfo.Software
    // 0: waiting for the first frame; 1: the blended frame is asked for; 2: it is synced;
    // 3: done.
    property int _warmUpStep: warmUpBlending && Motion.animationsEnabled ? 0 : 3
    readonly property bool blendingWarmedUp: _warmUpStep === 3
    readonly property real warmUpOpacity: 0.998

    Connections {
        target: contentView.Window.window
        enabled: contentView._warmUpStep === 0
        // Queued from the render thread, so it only starts the warm-up.
        function onFrameSwapped() {
            contentView._warmUpStep = 1
            pages.opacity = contentView.warmUpOpacity
        }
    }

    Connections {
        target: contentView.Window.window
        enabled: contentView._warmUpStep === 1 || contentView._warmUpStep === 2
        // On this thread right before the scene is synced: what is set here is drawn in the
        // frame that follows.
        function onAfterAnimating() {
            if (contentView._warmUpStep === 1) {
                contentView._warmUpStep = 2
                contentView.Window.window.update()
            } else {
                pages.opacity = 1
                contentView._warmUpStep = 3
            }
        }
    }

    Item {
        id: pages
        objectName: "pages"
        anchors.fill: parent

        PageSlot {
            id: compactPage
            objectName: "compactPage"
            key: ContentView.Page.Compact
            enterScale: 0.8
            exitScale: 1.1
            // Loaded by address, so that the panel's files are compiled when it first shows.
            content: Component {
                Loader {
                    objectName: "compactView"
                    Component.onCompleted: setSource(Qt.resolvedUrl("CompactView.qml"), {
                        w: Qt.binding(() => contentView.w),
                        h: Qt.binding(() => contentView.h),
                        controller: contentView.controller,
                        timerManager: contentView.timerManager,
                        appModeManager: contentView.appModeManager,
                        windowManager: contentView.windowManager
                    })
                }
            }
        }

        // The settings screen: made anew (with a new coordinator) each time it is shown, also
        // when called back during its exit. Loaded by address, not by type, so that its files
        // (every page and their controls) are compiled when it first shows rather than before
        // the window's first frame.
        PageSlot {
            id: settingsPage
            objectName: "settingsPage"
            key: ContentView.Page.Settings
            renewOnReturn: true
            content: Component {
                Loader {
                    objectName: "settingsView"
                    Component.onCompleted: setSource(Qt.resolvedUrl("../Settings/VorelaSettingsView.qml"), {
                        statsManager: contentView.statsManager,
                        timerManager: contentView.timerManager,
                        windowManager: contentView.windowManager,
                        appModeManager: contentView.appModeManager,
                        quotesManager: contentView.quotesManager,
                        greetingManager: contentView.greetingManager,
                        navigationManager: contentView.navigationManager,
                        notificationService: contentView.notificationService
                    })
                }
            }
        }

        PageSlot {
            id: fullPage
            objectName: "fullPage"
            key: ContentView.Page.Full
            enterScale: 1.1
            exitScale: 0.8
            content: Component {
                Item {
                    objectName: "fullView"

                    FullLayout {
                        objectName: "fullLayout"
                        anchors.fill: parent
                        w: contentView.w
                        h: contentView.h
                        timerManager: contentView.timerManager
                        statsManager: contentView.statsManager
                        appModeManager: contentView.appModeManager
                        quotesManager: contentView.quotesManager
                        greetingManager: contentView.greetingManager
                        bannerClearance: bannerOverlay.cardsBottom
                        controlBar: Component {
                            ControlBar {
                                w: contentView.w
                                controller: contentView.controller
                                timerManager: contentView.timerManager
                                appModeManager: contentView.appModeManager
                                windowManager: contentView.windowManager
                                navigationManager: contentView.navigationManager
                                onSoundPickerRequested: contentView.showSoundPicker = true
                            }
                        }
                    }

                    NotificationBannerOverlay {
                        id: bannerOverlay
                        objectName: "bannerOverlay"
                        anchors.fill: parent
                        notificationService: contentView.notificationService
                        onActionTriggered: (identifier) => contentView.handleNotificationAction(identifier)
                    }
                }
            }
        }
    }

    // The sound sheet: modal, over a dimmed window; it closes only through its own buttons.
    Item {
        id: sheetLayer
        objectName: "soundSheetLayer"
        anchors.fill: parent
        z: 2
        visible: contentView.showSoundPicker

        Rectangle {
            anchors.fill: parent
            color: DesignTokens.shadow
        }

        // Clicks, wheels and hovers outside the sheet stop here.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }

        // The sheet's edge and shadow, apart from the window it covers.
        Shadowed {
            anchors.fill: sheetLoader
            anchors.margins: -1
            shadowColor: contentView.showSoundPicker ? DesignTokens.shadow : "transparent"
            shadowRadius: 16
            shadowY: 8

            Rectangle {
                anchors.fill: parent
                color: DesignTokens.backgroundPrimary
                border.color: DesignTokens.border
            }
        }

        // A new sheet at each opening, so it reads the store afresh. Loaded by address, so that
        // its files are compiled when it first opens.
        Loader {
            id: sheetLoader
            objectName: "soundSheet"
            anchors.centerIn: parent
            width: Math.min(520, contentView.w)
            height: Math.min(600, contentView.h)
            readonly property bool wanted: contentView.showSoundPicker
            focus: wanted
            function follow() {
                if (!wanted)
                    setSource("")
                else
                    setSource(Qt.resolvedUrl("PremiumSoundPickerView.qml"), {
                        statsManager: contentView.statsManager,
                        audioService: contentView.audioService
                    })
            }
            onWantedChanged: follow()
            Component.onCompleted: if (wanted) follow()
            onLoaded: item.dismissRequested.connect(() => contentView.showSoundPicker = false)
        }
    }
}
