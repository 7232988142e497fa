#include "AppMain.h"

#include "SingleInstance.h"
#include "VorelaTimerApp.h"
#include "shell/WindowManager.h"
#include "platform/HostWindow.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "ui/kit/Fonts.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked statically: each plugin is pulled in by name. They live here
// because this file is always linked in, where a file of its own might be dropped.
Q_IMPORT_QML_PLUGIN(Vorela_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Vorela_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_KitPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_MainPlugin)
// The main window's settings page loads the settings screen by name (import Vorela.Settings).
Q_IMPORT_QML_PLUGIN(Vorela_SettingsPlugin)

namespace vorela {

namespace {
const QUrl contentViewUrl(QStringLiteral("qrc:/qt-project.org/imports/Vorela/Main/ContentView.qml"));
}

int runApplication(int argc, char** argv)
{
    // The ffmpeg backend crashes where there is no audio device; it must be chosen before the
    // application object exists.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // X11, through XWayland on a Wayland desktop: a Wayland client cannot keep its window above
    // the others, which the compact panel needs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorela"));
    QCoreApplication::setApplicationName(QStringLiteral("VorelaTimer"));

    // Before anything opens the database or the defaults file.
    SingleInstance* instance = SingleInstance::forApplicationFiles(&app);
    if (instance->start() == SingleInstance::Role::secondary) {
        Log::line(QStringLiteral("🔄 VorelaTimer is already running: bringing its window to the front"));
        return 0;
    }

    loadApplicationFonts();
    // The compact panel is see-through where a compositor runs; elsewhere an alpha channel
    // would only cost the X server work at every frame.
    QQuickWindow::setDefaultAlphaBuffer(desktopIsComposited());

    VorelaTimerApp vorela;
    QQuickView* view = vorela.windowContent(contentViewUrl);
    if (!view)
        return 1;
    QObject::connect(instance, &SingleInstance::raiseRequested, view, [view] {
        QuickHostWindow::forWindow(view)->raise();
    });
    // After the window accessor's hand-over, so that the window opens at its size and place.
    Scheduler::current().post(view, [view] { view->show(); });
    return app.exec();
}

} // namespace vorela
