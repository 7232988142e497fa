import QtQuick
import Vorela.Kit
import Vorela.Main
import Vorela.App
import Vorela.Engine
import Vorela.Services

// The main window's root view. It reaches the rest of the program only through the nine
// objects that main() hands it.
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

    color: DesignTokens.backgroundPrimary
}
