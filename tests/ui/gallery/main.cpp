#include "Fonts.h"
#include "Motion.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vorela_KitPlugin)
#ifdef VORELA_GALLERY_MAIN
Q_IMPORT_QML_PLUGIN(Vorela_MainPlugin)
#endif
#ifdef VORELA_GALLERY_HARNESS
Q_IMPORT_QML_PLUGIN(Vorela_TestHarnessPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Vorela_ServicesPlugin)
#endif
#ifdef VORELA_GALLERY_SETTINGS
Q_IMPORT_QML_PLUGIN(Vorela_SettingsPlugin)
#endif

// Shows the gallery or another page; with --output FILE it renders one settled frame to FILE and
// exits. A page may import Vorela.TestHarness to show the application's objects in a state it
// sets up (TestApp); --size WxH sizes its window and --state NAME is the page's `screenState`.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Write a PNG and exit."),
                              QStringLiteral("file"));
    QCommandLineOption source(QStringLiteral("qml"), QStringLiteral("Page to show."),
                              QStringLiteral("file"), QStringLiteral(VORELA_GALLERY_QML));
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WIDTHxHEIGHT."),
                            QStringLiteral("size"));
    QCommandLineOption state(QStringLiteral("state"), QStringLiteral("Handed to the page as screenState."),
                             QStringLiteral("name"));
    parser.addOption(output);
    parser.addOption(source);
    parser.addOption(size);
    parser.addOption(state);
    parser.process(app);

    vorela::loadApplicationFonts();
    // Every state shows at rest, not halfway through an animation.
    vorela::Motion::instance()->setAnimationsEnabled(false);

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("screenState"), parser.value(state));
    engine.load(QUrl::fromLocalFile(parser.value(source)));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split(QLatin1Char('x'));
        bool wideOk = false;
        bool highOk = false;
        const int width = parts.value(0).toInt(&wideOk);
        const int height = parts.value(1).toInt(&highOk);
        if (parts.size() != 2 || !wideOk || !highOk || width <= 0 || height <= 0) {
            std::fprintf(stderr, "--size takes WIDTHxHEIGHT, not %s\n", qPrintable(parser.value(size)));
            return 2;
        }
        window->resize(width, height);
    }

    if (parser.isSet(output)) {
        const QString file = parser.value(output);
        // Give the scene a few frames (layers, fonts) before grabbing.
        QTimer::singleShot(1500, window, [window, file] {
            const QImage image = window->grabWindow();
            const bool saved = !image.isNull() && image.save(file);
            std::fprintf(saved ? stdout : stderr, "%s %s (%dx%d)\n",
                         saved ? "Wrote" : "Could not write", qPrintable(file), image.width(),
                         image.height());
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
