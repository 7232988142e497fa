#pragma once

#include "platform/AudioPlayer.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQuickView;

namespace vorela {

class AppModeManager;
class AppNavigationManager;
class AudioService;
class DatabaseManager;
class GreetingManager;
class NotificationService;
class QuotesManager;
class StatsManager;
class TimerManager;
class WindowAccessor;
class WindowManager;

// The application's nine long-lived objects, the window built around them and the wiring that
// makes them one system. The objects are made on first use, in this order, and live as long
// as this value.
class VorelaTimerApp {
public:
    // What the objects are built on, where not the process's own (the Qt Quick tests' harness
    // gives its own).
    struct Options {
        // The statistics' database, which must outlive the objects; the process-wide one when null.
        DatabaseManager* database = nullptr;
        // How the audio service makes its players; the process default (media players) when empty.
        AudioPlayerFactory audioPlayers;
    };

    VorelaTimerApp();
    explicit VorelaTimerApp(Options options);
    ~VorelaTimerApp();
    VorelaTimerApp(const VorelaTimerApp&) = delete;
    VorelaTimerApp& operator=(const VorelaTimerApp&) = delete;

    // Creates the nine objects, if not done yet.
    void createObjects();

    WindowManager& windowManager();
    AppNavigationManager& navigationManager();
    StatsManager& statsManager();
    TimerManager& timerManager();
    AppModeManager& appModeManager();
    QuotesManager& quotesManager();
    GreetingManager& greetingManager();
    AudioService& audioService();
    NotificationService& notificationService();

    // The nine objects by the names of the root view's required properties.
    QVariantMap rootProperties();

    // Builds the window: the root view from `rootView` with the nine objects, and the accessor
    // that hands its window to the window manager. The wiring runs once the view is loaded.
    // Null when the view cannot be loaded (the errors are logged).
    QQuickView* windowContent(const QUrl& rootView);
    QQuickView* window() const { return m_view.get(); }

    void setupDependencies();

private:
    Options m_options;
    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<AppNavigationManager> m_navigationManager;
    std::unique_ptr<StatsManager> m_statsManager;
    std::unique_ptr<TimerManager> m_timerManager;
    std::unique_ptr<AppModeManager> m_appModeManager;
    std::unique_ptr<QuotesManager> m_quotesManager;
    std::unique_ptr<GreetingManager> m_greetingManager;
    std::unique_ptr<AudioService> m_audioService;
    std::unique_ptr<NotificationService> m_notificationService;
    // Declared last so that the window goes before the objects it shows.
    std::unique_ptr<QQuickView> m_view;
    WindowAccessor* m_accessor = nullptr;
};

} // namespace vorela
