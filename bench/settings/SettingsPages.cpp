// How long a change of section in the settings screen takes to reach the screen: from setting
// the coordinator's section to the window's next swapped frame, for every page, over several
// rounds; prints the median and the slowest beside the goal. The screen runs on the real objects
// in a temporary home, in a real window (run.sh starts it under Xvfb with the software renderer).
//   settings_pages [--rounds N] [--size WxH] [--report FILE]
// The objects log to standard output; --report keeps the figures apart from that.
#include "SettingsCoordinator.h"
#include "app/VorelaTimerApp.h"
#include "ui/kit/Fonts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Vorela_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Vorela_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_KitPlugin)
Q_IMPORT_QML_PLUGIN(Vorela_SettingsPlugin)

namespace {

constexpr double kGoalMs = 50;

struct Page {
    vorela::SettingsSection section;
    const char* name;
};

// In sidebar order; the round starts on the timer page, so that every step is a change.
const Page kRound[] = {
    {vorela::SettingsSection::clock, "clock"},       {vorela::SettingsSection::sounds, "sounds"},
    {vorela::SettingsSection::stats, "stats"},       {vorela::SettingsSection::profile, "profile"},
    {vorela::SettingsSection::quotes, "quotes"},     {vorela::SettingsSection::appearance, "appearance"},
    {vorela::SettingsSection::general, "general"},   {vorela::SettingsSection::about, "about"},
    {vorela::SettingsSection::timer, "timer"},
};

// Runs the event loop until the window swaps a frame; false after five seconds without one.
bool waitForFrame(QQuickWindow& window)
{
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return swapped;
}

void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A home of its own, so that no run reads or writes the user's files.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QByteArray root = QDir(home.path()).absolutePath().toLocal8Bit();
    for (const char* sub : {"/.config", "/.local/share", "/.cache"})
        QDir().mkpath(QString::fromLocal8Bit(root + sub));
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");

    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds over all pages."),
                                    QStringLiteral("n"), QStringLiteral("15"));
    QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                  QStringLiteral("1200x850"));
    QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("Write the figures here."),
                                    QStringLiteral("file"));
    parser.addOption(roundsOption);
    parser.addOption(sizeOption);
    parser.addOption(reportOption);
    parser.process(app);
    const int rounds = std::max(1, parser.value(roundsOption).toInt());
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "--size takes WIDTHxHEIGHT\n");
        return 2;
    }

    vorela::loadApplicationFonts();
    vorela::VorelaTimerApp objects;
    objects.createObjects();
    objects.setupDependencies();
    QVariantMap properties = objects.rootProperties();
    properties.remove(QStringLiteral("audioService")); // the settings screen is not given it

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties(properties);
    view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Vorela/Settings/VorelaSettingsView.qml")));
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        for (const QQmlError& error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    auto* coordinator = view.rootObject()->property("coordinator").value<vorela::SettingsCoordinator*>();
    if (!coordinator)
        return 1;
    view.resize(width, height);
    view.show();
    if (!waitForFrame(view)) {
        std::fprintf(stderr, "settings_pages: the window shows no frame\n");
        return 1;
    }
    pause(500); // past start-up work and the first check of the achievements

    constexpr size_t pageCount = std::size(kRound);
    std::vector<std::vector<double>> toFrame(pageCount);
    std::vector<std::vector<double>> building(pageCount);
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < pageCount; ++i) {
            QElapsedTimer timer;
            timer.start();
            coordinator->setSelectedSection(kRound[i].section);
            building[i].push_back(timer.nsecsElapsed() / 1e6);
            if (!waitForFrame(view)) {
                std::fprintf(stderr, "settings_pages: no frame after showing %s\n", kRound[i].name);
                return 1;
            }
            toFrame[i].push_back(timer.nsecsElapsed() / 1e6);
            pause(300); // the row highlight's 0.2 s fade ends before the next change
        }
    }

    FILE* out = stdout;
    if (parser.isSet(reportOption)) {
        out = std::fopen(qPrintable(parser.value(reportOption)), "w");
        if (!out) {
            std::fprintf(stderr, "settings_pages: cannot write %s\n", qPrintable(parser.value(reportOption)));
            return 1;
        }
    }
    std::fprintf(out, "Section change to first frame, median of %d rounds (%dx%d, %s renderer)\n", rounds,
                 width, height,
                 qEnvironmentVariable("QT_QUICK_BACKEND", QStringLiteral("default")).toLocal8Bit().constData());
    std::fprintf(out, "%-11s %12s %12s %12s\n", "page", "to frame", "slowest", "page built");
    bool withinGoal = true;
    for (size_t i = 0; i < pageCount; ++i) {
        const double slowest = *std::max_element(toFrame[i].begin(), toFrame[i].end());
        const double typical = median(toFrame[i]);
        withinGoal = withinGoal && typical < kGoalMs;
        std::fprintf(out, "%-11s %9.1f ms %9.1f ms %9.1f ms\n", kRound[i].name, typical, slowest,
                     median(building[i]));
    }
    std::fprintf(out, "goal: under %.0f ms each (median) -- %s\n", kGoalMs, withinGoal ? "met" : "NOT met");
    if (out != stdout)
        std::fclose(out);
    return 0;
}
