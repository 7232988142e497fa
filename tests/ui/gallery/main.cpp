#include "Fonts.h"
#include "Motion.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vorela_KitPlugin)
#ifdef VORELA_GALLERY_MAIN
Q_IMPORT_QML_PLUGIN(Vorela_MainPlugin)
#endif

// Shows the gallery; with --output FILE it renders one settled frame to FILE and exits.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Write a PNG and exit."),
                              QStringLiteral("file"));
    QCommandLineOption source(QStringLiteral("qml"), QStringLiteral("Page to show."),
                              QStringLiteral("file"), QStringLiteral(VORELA_GALLERY_QML));
    parser.addOption(output);
    parser.addOption(source);
    parser.process(app);

    vorela::loadApplicationFonts();
    // Every state shows at rest, not halfway through an animation.
    vorela::Motion::instance()->setAnimationsEnabled(false);

    QQmlApplicationEngine engine;
    engine.load(QUrl::fromLocalFile(parser.value(source)));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;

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
