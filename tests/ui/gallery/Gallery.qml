import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Vorela.Kit

// Every kit component in each of its states, for people to look at (scripts/screenshot).
Window {
    id: window
    visible: true
    title: "Vorela Kit Gallery"
    color: DesignTokens.backgroundPrimary
    width: columns.implicitWidth + 48
    height: columns.implicitHeight + 48

    component Caption: Text {
        font: DesignTokens.fontCaptionSemibold
        color: DesignTokens.textTertiary
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 8
    }

    readonly property var quoteCategories: ["motivation", "focus", "productivity", "wellness",
                                            "success", "creativity", "leadership", "wisdom"]
    readonly property var categoryNames: ({ motivation: "Motivation", focus: "Focus",
        productivity: "Productivity", wellness: "Wellness", success: "Success",
        creativity: "Creativity", leadership: "Leadership", wisdom: "Wisdom" })
    readonly property var categoryIcons: ({ motivation: "flame.fill", focus: "target",
        productivity: "chart.line.uptrend.xyaxis", wellness: "leaf.fill", success: "trophy.fill",
        creativity: "paintbrush.fill", leadership: "person.2.fill", wisdom: "brain.head.profile" })
    readonly property var categoryColors: ({ motivation: DesignTokens.accentRed,
        focus: DesignTokens.accentPurple, productivity: DesignTokens.accentGreen,
        wellness: DesignTokens.accentBlue, success: DesignTokens.accentOrange,
        creativity: DesignTokens.accentPink, leadership: DesignTokens.accentCyan,
        wisdom: KitHelpers.withOpacity(DesignTokens.accentPurple, 0.8) })

    // A little model so the interactive controls work when the gallery is run by hand.
    QtObject {
        id: model
        property string name: "Alex Morgan"
        property bool autoStart: true
        property bool sound: false
        property int focusMinutes: 25
        property real volume: 70.9
        property var categories: ["motivation", "wisdom"]
    }

    RowLayout {
        id: columns
        x: 24
        y: 24
        spacing: 24

        // Buttons, cards, section header
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            Layout.maximumWidth: 420
            spacing: 10

            Caption { text: "AppButton: primary / secondary / destructive / ghost, small medium large" }
            Repeater {
                model: [Kit.ButtonStyle.primary, Kit.ButtonStyle.secondary, Kit.ButtonStyle.destructive, Kit.ButtonStyle.ghost]
                RowLayout {
                    required property int modelData
                    spacing: 8
                    AppButton { title: "Small"; style: parent.modelData; size: Kit.ButtonSize.small }
                    AppButton { title: "Medium"; style: parent.modelData; size: Kit.ButtonSize.medium; icon.name: "play.fill" }
                    AppButton { title: "Large"; style: parent.modelData; size: Kit.ButtonSize.large }
                }
            }
            Caption { text: "pressed (down) and disabled" }
            Repeater {
                model: [Kit.ButtonStyle.primary, Kit.ButtonStyle.secondary, Kit.ButtonStyle.destructive, Kit.ButtonStyle.ghost]
                RowLayout {
                    required property int modelData
                    spacing: 8
                    AppButton { title: "Pressed"; style: parent.modelData; down: true }
                    AppButton { title: "Disabled"; style: parent.modelData; isEnabled: false; icon.name: "trash" }
                }
            }
            Caption { text: "wrapped title grows the button" }
            AppButton { Layout.preferredWidth: 150; title: "Save Changes to your profile now"; style: Kit.ButtonStyle.primary; icon.name: "checkmark" }

            Caption { text: "AppCard: standard / elevated / outlined / minimal, shadow" }
            RowLayout {
                spacing: 10
                Repeater {
                    model: [
                        { style: Kit.CardStyle.standard, name: "standard" },
                        { style: Kit.CardStyle.elevated, name: "elevated" },
                        { style: Kit.CardStyle.outlined, name: "outlined" },
                        { style: Kit.CardStyle.minimal, name: "minimal" },
                    ]
                    AppCard {
                        id: styleCard
                        required property var modelData
                        style: modelData.style
                        cornerRadius: 12
                        padding: 12
                        Text { text: styleCard.modelData.name; color: DesignTokens.textSecondary; font: DesignTokens.fontCaption }
                    }
                }
                AppCard {
                    style: Kit.CardStyle.elevated
                    padding: 12
                    shadow: ({ color: DesignTokens.shadow, radius: 8, x: 0, y: 4 })
                    Text { text: "shadow"; color: DesignTokens.textSecondary; font: DesignTokens.fontCaption }
                }
            }
            Caption { text: "TitledCard with and without subtitle" }
            TitledCard {
                Layout.fillWidth: true
                title: "Focus Settings"
                subtitle: "Configure your deep work sessions"
                style: Kit.CardStyle.standard
                Text { text: "Card content"; color: DesignTokens.textSecondary; font: DesignTokens.fontBody }
            }
            TitledCard {
                Layout.fillWidth: true
                title: "No Subtitle"
                style: Kit.CardStyle.outlined
                Text { text: "Content right under the title"; color: DesignTokens.textSecondary; font: DesignTokens.fontBody }
            }

            Caption { text: "SectionHeader with, without and with a long subtitle" }
            SectionHeader { Layout.fillWidth: true; title: "Timer Durations"; subtitle: "Customize your focus and break periods"; icon: "timer"; color: DesignTokens.accentPurple }
            SectionHeader { Layout.fillWidth: true; title: "Sound"; icon: "speaker.wave.3.fill"; color: DesignTokens.accentCyan }
            SectionHeader { Layout.fillWidth: true; title: "Notifications"; subtitle: "A long subtitle that wraps onto several lines instead of being cut off at the end of the first one"; icon: "bell.badge.fill"; color: DesignTokens.accentOrange }
        }

        // Profile, input field, toggle
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            Layout.maximumWidth: 420
            spacing: 10

            Caption { text: "ProfileDisplayCard: empty, named, with subtitle, blanks only" }
            ProfileDisplayCard { Layout.fillWidth: true; name: "" }
            ProfileDisplayCard { Layout.fillWidth: true; name: model.name }
            ProfileDisplayCard { Layout.fillWidth: true; name: "straße café"; subtitle: "Deep Worker 🚀" }
            ProfileDisplayCard { Layout.fillWidth: true; name: "   " }

            Caption { text: "ModernInputField: plain, focused, error, secure, near the limit" }
            ModernInputField {
                Layout.fillWidth: true
                label: "Your Name"; placeholder: "Enter your name"; text: model.name
                icon: "person.fill"; helpText: "Used for personalized greetings and quotes"; maxLength: 50
                onTextEdited: (t) => model.name = t
            }
            ModernInputField {
                Layout.fillWidth: true
                label: "Focused"; placeholder: "Enter your name"; text: ""
                icon: "person.fill"; helpText: "Shows the placeholder"; maxLength: 50; isFocused: true
            }
            ModernInputField {
                Layout.fillWidth: true
                label: "With Error"; placeholder: "Enter your name"; text: "x"
                icon: "person.fill"; helpText: "Hidden by the error"; errorText: "Name is too short"; isFocused: true
            }
            ModernInputField {
                Layout.fillWidth: true
                label: "Secure"; placeholder: "Password"; text: "secret"; isSecure: true; icon: "pin.fill"
            }
            ModernInputField {
                Layout.fillWidth: true
                label: "Near Limit"; placeholder: ""; text: "A fairly long name of forty-seven characters ok"
                maxLength: 50
            }

            Caption { text: "ModernToggleCard: on, off, no subtitle, with description" }
            ModernToggleCard {
                Layout.fillWidth: true
                title: "Auto-start Next Timer"; subtitle: "Seamless workflow transitions"; icon: "play.circle.fill"
                color: DesignTokens.accentGreen; isOn: model.autoStart
                description: "Automatically starts the next period when the current one ends, so a long description wraps inside the card."
                onIsOnEdited: (v) => model.autoStart = v
            }
            ModernToggleCard {
                Layout.fillWidth: true
                title: "Sound Effects"; subtitle: "Play a sound when a period ends"; icon: "speaker.wave.3.fill"
                color: DesignTokens.accentCyan; isOn: model.sound
                onIsOnEdited: (v) => model.sound = v
            }
            ModernToggleCard {
                Layout.fillWidth: true
                title: "No Subtitle"; icon: "moon.stars.fill"; color: DesignTokens.accentPink; isOn: true
            }
        }

        // Duration picker, volume slider
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            Layout.maximumWidth: 420
            spacing: 10

            Caption { text: "ModernDurationPicker: collapsed, expanded on a preset, expanded off presets" }
            ModernDurationPicker {
                Layout.fillWidth: true
                title: "Short Break"; icon: "cup.and.saucer.fill"; value: 5; range: [1, 30]
                color: DesignTokens.accentPink
            }
            ModernDurationPicker {
                Layout.fillWidth: true
                title: "Focus Duration"; icon: "brain.head.profile"; value: model.focusMinutes; range: [1, 90]
                color: DesignTokens.accentPurple; isExpanded: true
                onValueChosen: (m) => model.focusMinutes = m
            }
            ModernDurationPicker {
                Layout.fillWidth: true
                title: "Long Break"; icon: "moon.stars.fill"; value: 22; range: [1, 60]
                color: DesignTokens.accentBlue; isExpanded: true
            }

            Caption { text: "ModernVolumeSlider: 0, 30.5, 70.9 (dragging), 100" }
            ModernVolumeSlider { Layout.fillWidth: true; title: "Muted"; volume: 0; color: DesignTokens.accentCyan }
            ModernVolumeSlider { Layout.fillWidth: true; title: "Quiet"; volume: 30.5; color: DesignTokens.accentGreen }
            ModernVolumeSlider {
                Layout.fillWidth: true; title: "Notification Volume"; volume: model.volume
                color: DesignTokens.accentPurple; isDragging: true
                onVolumeEdited: (v) => model.volume = v
            }
            ModernVolumeSlider { Layout.fillWidth: true; title: "Full"; volume: 100; color: DesignTokens.accentOrange }
        }

        // Category grid, page frame
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            Layout.maximumWidth: 420
            spacing: 10

            Caption { text: "ModernCategoryGrid: 8 categories, 2 columns, 2 selected" }
            ModernCategoryGrid {
                Layout.fillWidth: true
                categories: window.quoteCategories
                selectedCategories: model.categories
                columns: 2
                categoryDisplayName: (c) => window.categoryNames[c]
                categoryIcon: (c) => window.categoryIcons[c]
                categoryColor: (c) => window.categoryColors[c]
                onSelectedCategoriesEdited: (s) => model.categories = s
            }

            Caption { text: "SettingsScrollContainer + SettingsContentSection" }
            SettingsScrollContainer {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                SettingsContentSection {
                    title: "Timer"
                    subtitle: "Durations and automation"
                    SectionHeader { Layout.fillWidth: true; title: "Durations"; icon: "clock"; color: DesignTokens.accentBlue }
                }
            }
        }
    }
}
