import QtQuick
import QtQuick.Layouts
import Vorela.Engine
import Vorela.Kit
import Vorela.Settings

// The quotes page: quotes on or off, personalised quotes, the categories, the refresh interval,
// a preview of the current quote, a summary and three tips. Every control writes at once.
// While quotes are off only the first switch and the tips stay.
SettingsScrollContainer {
    id: page

    required property SettingsCoordinator coordinator
    required property StatsManager statsManager
    required property QuotesManager quotesManager

    // Set on appearance, so the preview's quote comes in each time the page is shown.
    property bool showCurrentQuote: false

    // What the page shows, read afresh on every change. The objects go before the page when
    // the screen is torn down, hence the guards.
    readonly property bool quotesOn: coordinator ? coordinator.showQuotes : false
    readonly property bool personalized: coordinator ? coordinator.enablePersonalizedQuotes : false
    readonly property real interval: coordinator ? coordinator.quoteInterval : 0
    readonly property string userName: coordinator ? coordinator.userName : ""
    readonly property string currentQuote: quotesManager ? quotesManager.currentQuote : ""
    // Followed through its change notification, so a tap on a category shows at once.
    readonly property var selectedCategories: statsManager && statsManager.settingsManager
                                              ? statsManager.settingsManager.selectedQuoteCategories : []
    readonly property int selectedCount: selectedCategories.length

    function setPersonalizedQuotes(on) {
        // The mirror is written here: the coordinator has no update operation for it.
        coordinator.enablePersonalizedQuotes = on
        statsManager.settingsManager.enablePersonalizedQuotes = on
        quotesManager.usePersonalization = on
        quotesManager.updateQuote(true)
    }

    function setSelectedCategories(selection) {
        // No new quote: the quotes manager reads the stored list at its next change.
        statsManager.settingsManager.selectedQuoteCategories = selection
    }

    function applyQuoteInterval(minutes) {
        // The coordinator and the settings manager both store the whole minutes under the same
        // key; the rotation restarts on every call, so a drag restarts it at each movement.
        coordinator.updateQuoteInterval(minutes)
        statsManager.settingsManager.quoteRefreshInterval = QuoteSettingsRules.wholeMinutes(minutes)
        quotesManager.quoteInterval = QuoteSettingsRules.rotationSeconds(minutes)
        quotesManager.startTimer()
    }

    // The renewal belongs to the quotes manager: it lands even when the page has gone by then.
    function refreshQuote(delay) {
        QuoteSettingsRules.renewQuoteAfter(delay, quotesManager)
    }

    Component.onCompleted: showCurrentQuote = true

    // A section: its header, then its body.
    component Section: ColumnLayout {
        id: section

        property string title
        property string subtitle
        property string icon
        property color color: DesignTokens.accentPurple

        Layout.fillWidth: true
        spacing: 16

        SectionHeader {
            Layout.fillWidth: true
            title: section.title
            subtitle: section.subtitle
            icon: section.icon
            color: section.color
        }
    }

    // A section shown while quotes are on: it scales and fades in from 0.95 and out to 1.05,
    // taking or giving up its height as it goes, so the sections below glide into place.
    component QuotesOnSection: ToggledBlock {
        id: toggled

        property string title
        property string subtitle
        property string icon
        property color color: DesignTokens.accentPurple

        gap: 24

        SectionHeader {
            Layout.fillWidth: true
            title: toggled.title
            subtitle: toggled.subtitle
            icon: toggled.icon
            color: toggled.color
        }
    }

    SettingsContentSection {
        title: "Quotes Settings"
        subtitle: "Customize your inspirational quotes and motivation"

        ColumnLayout {
            objectName: "sections"
            Layout.fillWidth: true
            // The sections keep their distance with a top margin, which a section that comes and
            // goes with quotes gives up as it folds.
            spacing: 0

            Section {
                objectName: "preferencesSection"
                title: "Quote Preferences"
                subtitle: "Configure how quotes appear in your app"
                icon: "quote.bubble"
                color: DesignTokens.accentCyan

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    ModernToggleCard {
                        objectName: "showQuotesCard"
                        Layout.fillWidth: true
                        title: "Show Inspirational Quotes"
                        subtitle: "Display motivational quotes during focus"
                        icon: "quote.bubble.fill"
                        color: DesignTokens.accentCyan
                        isOn: page.quotesOn
                        description: "Beautiful, carefully curated quotes to inspire and motivate you during your focus sessions."
                        onIsOnEdited: (value) => page.coordinator.updateShowQuotes(value, page.statsManager)
                    }

                    ToggledBlock {
                        objectName: "personalizedReveal"
                        shown: page.quotesOn
                        gap: 12

                        ModernToggleCard {
                            objectName: "personalizedCard"
                            Layout.fillWidth: true
                            title: "Personalized Quotes"
                            subtitle: "Include your name in quotes"
                            icon: "person.fill.badge.plus"
                            color: DesignTokens.accentGreen
                            isOn: page.personalized
                            description: "Transform quotes to include your name for a more personal, motivating experience."
                            onIsOnEdited: (value) => page.setPersonalizedQuotes(value)
                        }
                    }
                }
            }

            QuotesOnSection {
                objectName: "categoriesSection"
                shown: page.quotesOn
                title: "Quote Categories"
                subtitle: "Choose the types of quotes you'd like to see"
                icon: "tag.fill"
                color: DesignTokens.accentOrange

                TitledCard {
                    Layout.fillWidth: true
                    title: "Categories"
                    subtitle: "Select your preferred quote themes"
                    style: Kit.CardStyle.standard
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ModernCategoryGrid {
                        objectName: "categoryGrid"
                        Layout.fillWidth: true
                        categories: ModelText.quoteCategories
                        selectedCategories: page.selectedCategories
                        columns: 2
                        categoryDisplayName: (category) => QuoteSettingsRules.categoryDisplayName(category)
                        categoryIcon: (category) => QuoteSettingsRules.categoryIcon(category)
                        categoryColor: (category) => QuoteSettingsRules.categoryColor(category)
                        onSelectedCategoriesEdited: (selection) => page.setSelectedCategories(selection)
                    }
                }
            }

            QuotesOnSection {
                objectName: "timingSection"
                shown: page.quotesOn
                title: "Quote Timing"
                subtitle: "Control when and how often quotes change"
                icon: "clock.arrow.2.circlepath"
                color: DesignTokens.accentPurple

                ModernQuoteIntervalSlider {
                    objectName: "intervalSlider"
                    Layout.fillWidth: true
                    interval: page.interval
                    color: DesignTokens.accentPurple
                    // The coordinator's interval is set by applyQuoteInterval, which follows.
                    onValueChanged: (minutes) => page.applyQuoteInterval(minutes)
                }
            }

            QuotesOnSection {
                objectName: "currentQuoteSection"
                shown: page.quotesOn
                title: "Current Quote"
                subtitle: "Preview and refresh your inspiration"
                icon: "sparkles"
                color: DesignTokens.accentPink

                ModernQuoteDisplayCard {
                    objectName: "quoteCard"
                    Layout.fillWidth: true
                    quote: page.currentQuote
                    showQuote: page.showCurrentQuote
                    color: DesignTokens.accentPink
                    onShowQuoteEdited: (value) => page.showCurrentQuote = value
                    onRefresh: page.refreshQuote(refreshDelay)
                }
            }

            QuotesOnSection {
                objectName: "statisticsSection"
                shown: page.quotesOn
                title: "Quote Statistics"
                subtitle: "Your quote preferences and usage"
                icon: "chart.bar.fill"
                color: DesignTokens.accentGreen

                QuoteStatsCard {
                    objectName: "statsCard"
                    Layout.fillWidth: true
                    categoriesCount: page.selectedCount
                    totalCategories: 8
                    intervalMinutes: QuoteSettingsRules.wholeMinutes(page.interval)
                    isPersonalized: page.personalized
                }
            }

            Section {
                objectName: "tipsSection"
                Layout.topMargin: 24
                title: "Pro Tips"
                subtitle: "Maximize your motivation with these insights"
                icon: "lightbulb.fill"
                color: DesignTokens.accentOrange

                TitledCard {
                    Layout.fillWidth: true
                    title: "Quote Optimization"
                    subtitle: "Get the most out of your quotes"
                    style: Kit.CardStyle.standard
                    titleFont: DesignTokens.fontSectionTitle
                    subtitleFont: DesignTokens.fontSectionSubtitle

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 16

                        QuoteTipRow {
                            objectName: "nameTip"
                            Layout.fillWidth: true
                            icon: "person.crop.circle.badge.plus"
                            title: "Add your name for personalization"
                            description: "Quotes become 3x more motivating when they include your name"
                            color: DesignTokens.accentGreen
                            isCompleted: QuoteSettingsRules.nameTipCompleted(page.userName, page.personalized)
                        }

                        QuoteTipRow {
                            objectName: "categoriesTip"
                            Layout.fillWidth: true
                            icon: "tag.fill"
                            title: "Select multiple categories"
                            description: "Mix different themes for varied daily inspiration"
                            color: DesignTokens.accentCyan
                            isCompleted: QuoteSettingsRules.categoriesTipCompleted(page.selectedCount)
                        }

                        QuoteTipRow {
                            objectName: "intervalTip"
                            Layout.fillWidth: true
                            icon: "clock.arrow.2.circlepath"
                            title: "Optimize refresh interval"
                            description: "5-10 minutes keeps quotes fresh without distraction"
                            color: DesignTokens.accentPurple
                            isCompleted: QuoteSettingsRules.intervalTipCompleted(page.interval)
                        }
                    }
                }
            }
        }
    }
}
