/*
 * Owns the application's long-lived objects, loads the QML root view over them and connects them
 * to one another. Every accessor goes through createObjects(), so whichever is asked first brings
 * all of the objects into being. windowContent() passes them to the view as raw pointers, loads
 * it, and runs setupDependencies() only when loading succeeded. That last step links the timer,
 * statistics, audio and notifications, then hands out the stored user name.
 */
#include "VorelaTimerApp.h"

#include "shell/AppNavigationManager.h"
#include "shell/WindowAccessor.h"
#include "shell/WindowManager.h"
#include "engine/AppModeManager.h"
#include "engine/GreetingManager.h"
#include "engine/QuotesManager.h"
#include "engine/StatsManager.h"
#include "engine/TimerManager.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "services/AudioService.h"
#include "services/NotificationService.h"

#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>

namespace vorela {

VorelaTimerApp::VorelaTimerApp()
    : VorelaTimerApp(Options{})
{
}

VorelaTimerApp::VorelaTimerApp(Options options)
    : m_options(std::move(options))
{
}

VorelaTimerApp::~VorelaTimerApp()
{
    // The view reads the objects until it is gone.
    m_view.reset();
}

void VorelaTimerApp::createObjects()
{
    // The window manager is the first object made and is never reset, so its presence stands for
    // the whole set. References handed out by the accessors therefore stay valid until this value
    // is destroyed.
    if (m_windowManager)
        return;
    m_windowManager = std::make_unique<WindowManager>();
    m_navigationManager = std::make_unique<AppNavigationManager>();
    m_statsManager = m_options.database ? std::make_unique<StatsManager>(*m_options.database)
                                        : std::make_unique<StatsManager>();
    m_timerManager = std::make_unique<TimerManager>();
    m_appModeManager = std::make_unique<AppModeManager>();
    m_quotesManager = std::make_unique<QuotesManager>();
    m_greetingManager = std::make_unique<GreetingManager>(std::nullopt);
    // The constructor that takes a player factory also wants the sound folder, so the default
    // folder is passed along explicitly.
    m_audioService = m_options.audioPlayers
        ? std::make_unique<AudioService>(AudioService::defaultSoundDirectory(), m_options.audioPlayers)
        : std::make_unique<AudioService>();
    m_notificationService = std::make_unique<NotificationService>();
}

WindowManager& VorelaTimerApp::windowManager()
{
    createObjects();
    return *m_windowManager;
}

AppNavigationManager& VorelaTimerApp::navigationManager()
{
    createObjects();
    return *m_navigationManager;
}

StatsManager& VorelaTimerApp::statsManager()
{
    createObjects();
    return *m_statsManager;
}

TimerManager& VorelaTimerApp::timerManager()
{
    createObjects();
    return *m_timerManager;
}

AppModeManager& VorelaTimerApp::appModeManager()
{
    createObjects();
    return *m_appModeManager;
}

QuotesManager& VorelaTimerApp::quotesManager()
{
    createObjects();
    return *m_quotesManager;
}

GreetingManager& VorelaTimerApp::greetingManager()
{
    createObjects();
    return *m_greetingManager;
}

AudioService& VorelaTimerApp::audioService()
{
    createObjects();
    return *m_audioService;
}

NotificationService& VorelaTimerApp::notificationService()
{
    createObjects();
    return *m_notificationService;
}

// The map carries plain pointers and ownership stays with the members, so a view given this map
// must not outlive this value.
QVariantMap VorelaTimerApp::rootProperties()
{
    createObjects();
    return {
        {QStringLiteral("windowManager"), QVariant::fromValue(m_windowManager.get())},
        {QStringLiteral("navigationManager"), QVariant::fromValue(m_navigationManager.get())},
        {QStringLiteral("statsManager"), QVariant::fromValue(m_statsManager.get())},
        {QStringLiteral("timerManager"), QVariant::fromValue(m_timerManager.get())},
        {QStringLiteral("appModeManager"), QVariant::fromValue(m_appModeManager.get())},
        {QStringLiteral("quotesManager"), QVariant::fromValue(m_quotesManager.get())},
        {QStringLiteral("greetingManager"), QVariant::fromValue(m_greetingManager.get())},
        {QStringLiteral("audioService"), QVariant::fromValue(m_audioService.get())},
        {QStringLiteral("notificationService"), QVariant::fromValue(m_notificationService.get())},
    };
}

QQuickView* VorelaTimerApp::windowContent(const QUrl& rootView)
{
    // Once a view is loaded, later calls return it and ignore `rootView`.
    if (m_view)
        return m_view.get();
    // Building the content is the objects' first use.
    const QVariantMap properties = rootProperties();
    m_view = std::make_unique<QQuickView>();
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Must come before setSource(), which creates the root object: required properties have to be
    // filled at creation.
    m_view->setInitialProperties(properties);
    m_view->setSource(rootView);
    // A source still loading at this point also counts as failed, so `rootView` has to be one that
    // loads synchronously, such as a local file or a resource.
    if (m_view->status() != QQuickView::Ready || !m_view->rootObject()) {
        for (const QQmlError& error : m_view->errors())
            Log::line(QStringLiteral("❌ ") + error.toString());
        // Dropping the view makes window() null again and lets a later call start afresh, with the
        // same objects.
        m_view.reset();
        return nullptr;
    }
    m_accessor = new WindowAccessor(m_view->rootObject(), m_windowManager.get(), m_view.get());
    setupDependencies();
    return m_view.get();
}

void VorelaTimerApp::setupDependencies()
{
    // This method is public and may run before any window is built.
    createObjects();
    TimerManager& timer = *m_timerManager;
    StatsManager& stats = *m_statsManager;
    NotificationService& notifications = *m_notificationService;

    timer.setStatsManager(&stats);
    timer.syncSessionCount();
    timer.setAudioService(m_audioService.get());
    // The notification service reads the preference and the achievements through the statistics.
    notifications.setContext(&stats);
    timer.setNotificationService(&notifications);
    // One notification service in the process: unlocks found by the statistics go to the one
    // whose banners the window shows.
    stats.setNotificationService(&notifications);

    const std::optional<QString> name = UserDefaults::standard().stringForKey(QStringLiteral("userName"));
    notifications.setUserName(name);
    m_quotesManager->setUserName(name);
    // The constructor already chose a quote with no name set, and setUserName() does not rebuild
    // the text. The update is forced because that first quote has just stored its time: with the
    // default 5 minutes, an unforced call within 300 seconds returns early. Forcing draws the
    // category again but keeps the index.
    m_quotesManager->updateQuote(true);
    m_greetingManager->setUserName(name);
    m_greetingManager->updateGreeting(true);
}

} // namespace vorela
