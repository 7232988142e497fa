import QtQuick
import QtTest
import Vorela.Shell
import Vorela.Engine
import Vorela.Services
import Vorela.TestHarness

// The harness itself, and the typed surface the views build on, read from QML.
TestCase {
    id: testCase
    name: "TestApp"

    Component {
        id: ownAudioService
        AudioService {}
    }

    function init() {
        TestApp.reset()
        // A clash of enumeration names or a failed binding shows as a warning.
        failOnWarning(/.*/)
    }

    function test_theTimerRunsInVirtualTime() {
        const timer = TestApp.timerManager
        compare(timer.formattedTime, "25:00")
        timer.toggleTimer()
        TestApp.advance(3)
        compare(timer.formattedTime, "24:57")
        verify(timer.isActive)
        compare(timer.currentMode, Model.TimerMode.focus)
        compare(timer.currentModeLabel, "FOCUS")
    }

    function test_aCompletedFocusPeriodIsRecordedAnnouncedAndSounded() {
        TestApp.timerManager.toggleTimer()
        TestApp.advance(1501)
        compare(TestApp.timerManager.currentMode, Model.TimerMode.shortBreak)
        compare(TestApp.timerManager.sessionsCompleted, 1)
        compare(TestApp.statsManager.summary.totalSessions, 1)
        compare(TestApp.statsManager.summary.currentStreak, 1)
        compare(TestApp.statsManager.streakText, "1 day streak")

        const plays = TestApp.audioPlays()
        compare(plays.length, 1)
        compare(plays[0].sound, Model.SoundOption.sparkle)
        fuzzyCompare(plays[0].volume, 0.7, 0.0001)
        compare(TestApp.systemNotifications()[0].title, "Focus Session Complete! 🎯")
        verify(TestApp.logLines().indexOf("✅ Timer completed: FOCUS") >= 0)

        // The banner is the record itself; it goes by itself after five seconds.
        const notifications = TestApp.notificationService
        verify(notifications.showingBanner)
        compare(notifications.currentBanner.type, Model.NotificationBannerType.sessionComplete)
        compare(notifications.currentBanner.title, "Focus Complete! 🎯")
        compare(notifications.currentBanner.actionText, "Start Break")
        compare(notifications.currentBanner.actionIdentifier, "start_next_session")
        verify(notifications.currentBanner.hasAction)
        TestApp.advance(5)
        verify(notifications.currentBanner.title !== "Focus Complete! 🎯")

        // The achievements are a list model of typed rows.
        const achievements = TestApp.statsManager.achievements
        compare(achievements.count, 8)
        let first = null
        for (let row = 0; row < achievements.count; ++row) {
            if (achievements.get(row).title === "First Focus")
                first = achievements.get(row)
        }
        verify(first !== null)
        verify(first.unlocked)
        compare(first.type, Model.AchievementType.sessionsCompleted)
        compare(first.achievementId.length, 36)
    }

    function test_enumerationsAreTypedAndAMisspeltNameIsRefused() {
        const settings = TestApp.statsManager.settingsManager
        settings.selectedSound = Model.SoundOption.bellSoft
        compare(TestApp.storedValue("selectedSound"), "bellSoft")
        compare(ModelText.soundLabel(settings.selectedSound), "Bell (Soft)")
        compare(ModelText.soundName(Model.SoundOption.gameShow), "gameShow")
        let refused = false
        try {
            settings.selectedSound = Model.SoundOption.bellSfot
        } catch (error) {
            refused = true
        }
        verify(refused)
        compare(settings.selectedSound, Model.SoundOption.bellSoft)

        TestApp.appModeManager.currentMode = Model.AppMode.clock
        compare(TestApp.storedValue("appMode"), "clock")
        TestApp.navigationManager.navigate(Model.AppPage.settings, false)
        compare(TestApp.navigationManager.currentPage, Model.AppPage.settings)
        compare(TestApp.navigationManager.previousPage, Model.AppPage.clock)
        compare(TestApp.navigationManager.transitionDirection,
                AppNavigationManager.TransitionDirection.forward)
        TestApp.timerManager.setMode(Model.TimerMode.longBreak)
        compare(TestApp.timerManager.formattedTime, "15:00")
        TestApp.timerManager.updateDuration(Model.TimerMode.longBreak, 20)
        compare(TestApp.timerManager.longBreakDurationSeconds, 1200)
        compare(ModelText.timerModes.length, 3)
    }

    function test_quoteCategoriesAreAnArrayOfModelValues() {
        const settings = TestApp.statsManager.settingsManager
        const categories = settings.selectedQuoteCategories
        compare(categories.length, 3)
        compare(categories.indexOf(Model.QuoteCategory.focus), 1)
        categories.push(Model.QuoteCategory.wisdom)
        settings.selectedQuoteCategories = categories
        compare(settings.selectedQuoteCategories.length, 4)
        compare(TestApp.storedValue("selectedQuoteCategories"), ["motivation", "focus", "productivity", "wisdom"])
        settings.selectedQuoteCategories = settings.selectedQuoteCategories.filter(c => c !== Model.QuoteCategory.motivation)
        compare(settings.selectedQuoteCategories[0], Model.QuoteCategory.focus)
    }

    function test_storedValuesReachTheObjectsAtARebuild() {
        verify(!TestApp.hasStoredValue("soundVolume"))
        compare(TestApp.storedValue("soundVolume"), undefined)
        TestApp.setStoredValue("soundVolume", 35)
        TestApp.setStoredValue("showGreetings", false)
        TestApp.setStoredValue("userName", "Ana")
        compare(TestApp.storedValue("soundVolume"), 35)
        compare(TestApp.statsManager.settingsManager.soundVolume, 70) // read at construction
        TestApp.rebuild()
        compare(TestApp.statsManager.settingsManager.soundVolume, 35)
        compare(TestApp.greetingManager.currentGreeting, "")
        compare(TestApp.quotesManager.userName, "Ana")
        TestApp.removeStoredValue("userName")
        verify(!TestApp.hasStoredValue("userName"))
    }

    function test_eachCaseStartsInAFreshWorldAtTheSameMoment() {
        compare(TestApp.now(), new Date("2026-03-10T09:00:00Z"))
        compare(TestApp.statsManager.summary.totalSessions, 0)
        verify(!TestApp.hasStoredValue("soundVolume"))
        compare(TestApp.audioPlays().length, 0)
        TestApp.setNow("2026-03-10T18:30:00")
        compare(TestApp.now(), new Date("2026-03-10T17:30:00Z"))
        TestApp.setNow(new Date("2026-03-11T07:00:00Z"))
        compare(TestApp.now(), new Date("2026-03-11T07:00:00Z"))
        TestApp.greetingManager.updateGreeting(true)
        verify(TestApp.greetingManager.currentGreeting.length > 0)
    }

    function test_aBannerOfAnyTypeGoesThroughTheService() {
        const notifications = TestApp.notificationService
        TestApp.showBanner(Model.NotificationBannerType.encouragement, "Keep going", "Nearly there", "Go", "go_on")
        TestApp.showBanner(Model.NotificationBannerType.streakReminder, "Streak", "Two days")
        verify(!notifications.showingBanner) // on the next turn, as the service's reports
        TestApp.settle()
        verify(notifications.showingBanner)
        compare(notifications.currentBanner.type, Model.NotificationBannerType.encouragement)
        compare(notifications.currentBanner.actionIdentifier, "go_on")
        verify(notifications.currentBanner.hasAction)
        compare(notifications.activeBanners.length, 1)
        notifications.dismissBanner(notifications.currentBanner.id)
        TestApp.advance(0.5)
        compare(notifications.currentBanner.title, "Streak")
        verify(!notifications.currentBanner.hasAction)
        compare(notifications.currentBanner.actionText, "")
    }

    function test_storedAchievementsJoinTheListInTitleOrder() {
        const achievements = TestApp.statsManager.achievements
        compare(achievements.count, 8)
        TestApp.storeAchievement("Aardvark", "🐜", true)
        TestApp.storeAchievement("Zebra", "🦓", false)
        compare(achievements.count, 10)
        compare(achievements.get(0).title, "Aardvark")
        compare(achievements.get(0).icon, "🐜")
        verify(achievements.get(0).unlocked)
        compare(achievements.get(9).title, "Zebra")
        verify(!achievements.get(9).unlocked)
        // Kept in the store: a restart reads them again.
        TestApp.rebuild()
        compare(TestApp.statsManager.achievements.count, 10)
    }

    function test_anAudioServiceAViewMakesPlaysTheFakePlayersToo() {
        const service = createTemporaryObject(ownAudioService, testCase)
        service.playSound(Model.SoundOption.trainArrival, 0.25)
        TestApp.audioService.playSound(Model.SoundOption.chime, 0.5)
        const plays = TestApp.audioPlays()
        compare(plays.length, 2)
        compare(plays[0].sound, Model.SoundOption.trainArrival)
        fuzzyCompare(plays[0].volume, 0.25, 1e-6)
        compare(plays[1].sound, Model.SoundOption.chime)
        // Each service has a player of its own: neither start stopped the other.
        compare(TestApp.audioStops(), 0)
    }
}
