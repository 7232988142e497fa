import QtQuick
import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// The settings page of the user's name: a profile card, or in its place the form that edits the
// name and writes nothing until Save; while a name is saved, which personalisations use it; and
// three tips. Save and "Remove Name" also hand the name to the quotes and greeting managers and
// have both rebuild their text at once.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property QuotesManager quotesManager
    required property GreetingManager greetingManager

    property bool isEditing: false
    property string tempName: ""

    readonly property bool hasName: coordinator.userName.length > 0
    readonly property bool typedNameValid: ProfileRules.isValidName(tempName)
    readonly property var profileCardSubtitle: ProfileRules.cardSubtitle(coordinator.userName,
                                                                         coordinator.enablePersonalizedQuotes,
                                                                         coordinator.showGreetings)

    // Opening the form starts from the saved name; closing it drops what was typed.
    function setEditing(editing) {
        tempName = coordinator.userName
        isEditing = editing
    }

    function saveName() {
        coordinator.tempUserName = tempName
        coordinator.saveUserName()
        handNameToManagers(coordinator.userName)
        isEditing = false
    }

    // The typed name stays in the field; the next opening of the form replaces it.
    function removeName() {
        coordinator.tempUserName = ""
        coordinator.saveUserName()
        handNameToManagers("")
        isEditing = false
    }

    // An empty name reaches them as none.
    function handNameToManagers(name) {
        quotesManager.userName = name
        quotesManager.updateQuote(true)
        greetingManager.userName = name
        greetingManager.updateGreeting(true)
    }

    Component.onCompleted: tempName = coordinator.tempUserName

    component StatRow: RowLayout {
        id: statRow
        property string icon
        property color color
        property string title
        property string value

        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 12

        Symbol {
            Layout.preferredWidth: 24
            Layout.alignment: Qt.AlignVCenter
            name: statRow.icon
            size: 16
            color: statRow.color
        }

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            text: statRow.title
            textFormat: Text.PlainText
            font: DesignTokens.fontCallout
            color: DesignTokens.textPrimary
            // One line: a wrapped title would set the row's height from its first, narrow pass.
            elide: Text.ElideRight
        }

        Text {
            objectName: "valueText"
            text: statRow.value
            textFormat: Text.PlainText
            font: DesignTokens.fontCaptionSemibold
            color: statRow.color
        }
    }

    component ProfileTipRow: RowLayout {
        id: tipRow
        property string icon
        property string title
        property string description
        property bool done: false

        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 12

        Rectangle {
            objectName: "badge"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            antialiasing: true
            color: tipRow.done ? DesignTokens.accentGreen : DesignTokens.backgroundCard
            EaseBehavior on color { seconds: 0.3 }

            Symbol {
                objectName: "badgeSymbol"
                anchors.centerIn: parent
                name: tipRow.done ? "checkmark" : tipRow.icon
                size: 14
                color: tipRow.done ? "white" : DesignTokens.textSecondary
                EaseBehavior on color { seconds: 0.3 }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: tipRow.title
                textFormat: Text.PlainText
                font.family: DesignTokens.fontCallout.family
                font.pixelSize: DesignTokens.fontCallout.pixelSize
                font.weight: DesignTokens.fontCallout.weight
                font.strikeout: tipRow.done
                color: tipRow.done ? DesignTokens.textSecondary : DesignTokens.textPrimary
                wrapMode: Text.Wrap
                EaseBehavior on color { seconds: 0.3 }
            }

            Text {
                objectName: "descriptionText"
                Layout.fillWidth: true
                text: tipRow.description
                textFormat: Text.PlainText
                font: DesignTokens.fontCaption
                color: DesignTokens.textTertiary
                wrapMode: Text.Wrap
            }
        }
    }

    SettingsContentSection {
        title: "Profile Settings"
        subtitle: "Customize your personal information and preferences"

        ColumnLayout {
            id: blocks
            // The blocks keep their distance with a top margin, which a block that comes and goes
            // gives up as it folds. The card and the form, one at a time, sit at the top.
            readonly property real blockGap: 24
            Layout.fillWidth: true
            spacing: 0

            // The card and the form cross-fade (in from 0.95, out to 1.05), each giving up or
            // taking its height as it goes, so the blocks below glide rather than jump.
            ToggledBlock {
                objectName: "profileBlock"
                shown: !page.isEditing

                ProfileDisplayCard {
                    objectName: "profileCard"
                    Layout.fillWidth: true
                    name: page.coordinator.userName
                    subtitle: page.profileCardSubtitle
                    onEdit: page.setEditing(true)
                }
            }

            ToggledBlock {
                id: editBlock
                objectName: "editBlock"
                shown: page.isEditing
                spacing: 20

                // Made at each opening, so the name field takes the saved name as its first
                // text: a name stored longer than the field's limit is shown, and saved, whole.
                Loader {
                    Layout.fillWidth: true
                    active: editBlock.present
                    sourceComponent: editForm
                }
            }

            Component {
                id: editForm

                TitledCard {
                    objectName: "editCard"
                    title: "Edit Profile"
                    subtitle: "Update your personal information"
                    style: Kit.CardStyle.elevated
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 20

                        ModernInputField {
                            objectName: "nameField"
                            Layout.fillWidth: true
                            label: "Your Name"
                            placeholder: "Enter your name"
                            text: page.tempName
                            icon: "person.fill"
                            helpText: "Used for personalized greetings and quotes"
                            maxLength: ProfileRules.maxNameLength
                            onTextEdited: newText => page.tempName = newText
                        }

                        RowLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 12

                            AppButton {
                                objectName: "cancelButton"
                                title: "Cancel"
                                style: Kit.ButtonStyle.secondary
                                size: Kit.ButtonSize.medium
                                icon.name: "xmark"
                                onClicked: page.setEditing(false)
                            }

                            AppButton {
                                objectName: "saveButton"
                                title: page.hasName ? "Save Changes" : "Add Name"
                                style: Kit.ButtonStyle.primary
                                size: Kit.ButtonSize.medium
                                isEnabled: page.typedNameValid
                                icon.name: "checkmark"
                                onClicked: page.saveName()
                            }
                        }

                        AppButton {
                            objectName: "removeButton"
                            Layout.alignment: Qt.AlignHCenter
                            visible: page.hasName
                            title: "Remove Name"
                            style: Kit.ButtonStyle.destructive
                            size: Kit.ButtonSize.small
                            icon.name: "trash"
                            onClicked: page.removeName()
                        }
                    }
                }
            }

            ToggledBlock {
                objectName: "statsBlock"
                shown: page.hasName
                gap: blocks.blockGap
                enterScale: 0.00001
                exitScale: 0.00001

                TitledCard {
                    objectName: "statsCard"
                    Layout.fillWidth: true
                    title: "Profile Stats"
                    subtitle: "Your personalization impact"
                    style: Kit.CardStyle.standard
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        StatRow {
                            objectName: "quotesStat"
                            icon: "quote.bubble.fill"
                            title: "Personalized Quotes"
                            value: page.coordinator.enablePersonalizedQuotes ? "Enabled" : "Disabled"
                            color: page.coordinator.enablePersonalizedQuotes ? DesignTokens.accentGreen
                                                                             : DesignTokens.textTertiary
                        }

                        StatRow {
                            objectName: "greetingsStat"
                            icon: "hand.wave.fill"
                            title: "Personal Greetings"
                            value: page.coordinator.showGreetings ? "Enabled" : "Disabled"
                            color: page.coordinator.showGreetings ? DesignTokens.accentGreen
                                                                  : DesignTokens.textTertiary
                        }

                        // No creation date is kept: the row shows the day the card is drawn,
                        // as designed.
                        StatRow {
                            objectName: "createdStat"
                            icon: "calendar.badge.clock"
                            title: "Profile Created"
                            value: ProfileRules.todayText()
                            color: DesignTokens.textSecondary
                        }
                    }
                }
            }

            TitledCard {
                objectName: "tipsCard"
                Layout.fillWidth: true
                Layout.topMargin: blocks.blockGap
                title: "Profile Tips"
                subtitle: "Make the most of your VorelaTimer experience"
                style: Kit.CardStyle.standard
                titleFont: DesignTokens.fontSectionTitle
                subtitleFont: DesignTokens.fontSectionSubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    ProfileTipRow {
                        objectName: "nameTip"
                        icon: "lightbulb.fill"
                        title: "Add your name for personalized greetings"
                        description: "Get motivational messages tailored to you"
                        done: page.hasName
                    }

                    ProfileTipRow {
                        objectName: "quotesTip"
                        icon: "quote.bubble.fill"
                        title: "Enable personalized quotes"
                        description: "Quotes will include your name for extra motivation"
                        done: page.coordinator.enablePersonalizedQuotes
                    }

                    // Never done: the row always shows as open.
                    ProfileTipRow {
                        objectName: "settingsTip"
                        icon: "gear.badge"
                        title: "Customize your experience"
                        description: "Explore other settings to make VorelaTimer yours"
                        done: false
                    }
                }
            }
        }
    }
}
