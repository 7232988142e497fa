pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorela.Shell
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// The settings screen's left column: Back, the title, the nine sections in three groups and
// the footer. Its width follows the screen's. When the window is too short for all of it, the
// column scrolls, so that every row and the footer stay reachable, and its scroll bar runs in a
// lane of its own beside the rows rather than over their highlight.
Rectangle {
    id: sidebar

    required property AppNavigationManager navigationManager
    required property AppModeManager appModeManager
    property int selectedSection: SettingsSection.Value.timer
    // The width of the whole settings screen.
    property real screenWidth

    signal sectionPicked(int section)

    readonly property var sectionGroups: [
        { title: "CORE", items: [
            { name: "timer", section: SettingsSection.Value.timer, icon: "timer", title: "Timer" },
            { name: "clock", section: SettingsSection.Value.clock, icon: "clock", title: "Clock" },
            { name: "sounds", section: SettingsSection.Value.sounds, icon: "speaker.wave.2", title: "Sounds" },
            { name: "stats", section: SettingsSection.Value.stats, icon: "chart.bar", title: "Stats" },
        ] },
        { title: "PERSONALIZATION", items: [
            { name: "profile", section: SettingsSection.Value.profile, icon: "person.circle", title: "Profile" },
            { name: "quotes", section: SettingsSection.Value.quotes, icon: "quote.bubble", title: "Quotes" },
            { name: "appearance", section: SettingsSection.Value.appearance, icon: "paintbrush", title: "Appearance" },
        ] },
        { title: "OTHER", items: [
            { name: "general", section: SettingsSection.Value.general, icon: "gearshape", title: "General" },
            { name: "about", section: SettingsSection.Value.about, icon: "info.circle", title: "About" },
        ] },
    ]

    readonly property alias scroller: scroller
    // The scroll bar's lane at the right edge, there only while the column scrolls.
    readonly property real barLane: scroller.interactive ? 8 : 0

    function navigateBack() {
        SettingsShellRules.navigateBack(navigationManager, appModeManager)
    }

    width: SettingsShellRules.sidebarWidth(screenWidth)
    color: DesignTokens.backgroundSidebar

    Flickable {
        id: scroller
        objectName: "sidebarScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        interactive: contentHeight > height
        clip: interactive
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: scroller.width - sidebar.barLane
            // At least the window's height, so that the footer sits at the bottom.
            height: Math.max(scroller.height, implicitHeight)
            spacing: 0

            ColumnLayout {
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 32
                Layout.bottomMargin: 32
                spacing: 16

                T.AbstractButton {
                    id: backButton
                    objectName: "backButton"
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    Accessible.name: "Back"
                    onClicked: sidebar.navigateBack()

                    contentItem: Row {
                        spacing: 8

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.left"
                            size: 16
                            color: DesignTokens.textPrimary
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Back"
                            textFormat: Text.PlainText
                            font: DesignTokens.font(16, DesignTokens.fontWeightMedium)
                            color: DesignTokens.textPrimary
                        }
                    }

                    background: Rectangle {
                        radius: 8
                        antialiasing: true
                        color: DesignTokens.backgroundCard
                    }
                }

                ColumnLayout {
                    spacing: 8

                    Text {
                        objectName: "sidebarTitle"
                        text: "Settings"
                        textFormat: Text.PlainText
                        font: DesignTokens.font(22, DesignTokens.fontWeightBold)
                        color: DesignTokens.textPrimary
                    }

                    Text {
                        text: "Customize your experience"
                        textFormat: Text.PlainText
                        font: DesignTokens.font(14, DesignTokens.fontWeightRegular)
                        color: DesignTokens.textSecondary
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                spacing: 24

                Repeater {
                    model: sidebar.sectionGroups

                    SettingsSectionGroup {
                        required property var modelData

                        Layout.fillWidth: true
                        title: modelData.title
                        items: modelData.items
                        selectedSection: sidebar.selectedSection
                        onSectionPicked: (section) => sidebar.sectionPicked(section)
                    }
                }
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 8
            }

            ColumnLayout {
                id: footer
                objectName: "sidebarFooter"
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 24
                spacing: 4

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "VorelaTimer"
                    textFormat: Text.PlainText
                    font: DesignTokens.font(14, DesignTokens.fontWeightSemibold)
                    color: DesignTokens.textPrimary
                }

                Text {
                    objectName: "versionText"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Version 1.0.0"
                    textFormat: Text.PlainText
                    font: DesignTokens.font(12, DesignTokens.fontWeightRegular)
                    color: DesignTokens.textTertiary
                }
            }
        }
    }

    // Shown only while the column scrolls, so that a short window tells there is more below.
    Rectangle {
        objectName: "scrollIndicator"
        visible: scroller.interactive
        anchors.right: parent.right
        anchors.rightMargin: (sidebar.barLane - width) / 2
        width: 3
        radius: 1.5
        y: scroller.visibleArea.yPosition * scroller.height
        height: scroller.visibleArea.heightRatio * scroller.height
        color: KitHelpers.withOpacity(DesignTokens.textPrimary, 0.3)
    }
}
