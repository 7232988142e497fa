import QtQuick
import Vorela.Services

// Stand-in until the real view lands: the banner overlay's interface; it takes no input.
Item {
    required property NotificationService notificationService

    signal actionTriggered(string identifier)
}
