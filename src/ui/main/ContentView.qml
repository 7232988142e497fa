import QtQuick
import Vorela.Kit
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

    color: DesignTokens.backgroundPrimary
}
