#include "QuickTestSetup.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <cstdlib>

// A Qt Quick Test runner for one folder of tst_*.qml files, in a private home and XDG folders so
// that no case touches the user's files.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return EXIT_FAILURE;
    const QByteArray root = QDir(home.path()).absolutePath().toLocal8Bit();
    for (const char* sub : {"", "/.config", "/.local/share", "/.cache", "/.local/state"})
        QDir().mkpath(QString::fromLocal8Bit(root + sub));
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_STATE_HOME", root + "/.local/state");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    vorela::testing::QuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, VORELA_QUICK_TEST_NAME, VORELA_QUICK_TEST_DIR,
                                      &setup);
}
