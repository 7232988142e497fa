import QtQuick
import QtTest
import Vorela.Main
import Vorela.TestHarness

// The root view on the application's nine objects.
TestCase {
    id: testCase
    name: "ContentView"
    width: 1000
    height: 750
    visible: true
    when: windowShown

    Component {
        id: contentComponent
        ContentView {
            width: testCase.width
            height: testCase.height
            windowManager: TestApp.windowManager
            navigationManager: TestApp.navigationManager
            statsManager: TestApp.statsManager
            timerManager: TestApp.timerManager
            appModeManager: TestApp.appModeManager
            quotesManager: TestApp.quotesManager
            greetingManager: TestApp.greetingManager
            audioService: TestApp.audioService
            notificationService: TestApp.notificationService
        }
    }

    function init() {
        TestApp.reset()
    }

    function test_theRootHandsItsObjectsToTheController() {
        const view = createTemporaryObject(contentComponent, testCase)
        verify(view)
        compare(view.controller.timerManager, TestApp.timerManager)
        compare(view.controller.windowManager, TestApp.windowManager)
        verify(!view.showSoundPicker)
    }
}
