#include "TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Read by LeakSanitizer in the sanitizer build; unused otherwise. Qt Multimedia keeps one
// PulseAudio connection for the life of the process and never frees it; any test that plays a
// sound (also through the window's model) opens it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\n";
}

// Every test binary runs in a private home and XDG folders, offscreen, with a Qt application
// object so that event loops, timers and queued calls work.
int main(int argc, char** argv)
{
    vorela::testing::processEnvironment();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorela"));
    QCoreApplication::setApplicationName(QStringLiteral("VorelaTimer"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
