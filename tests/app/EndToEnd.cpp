#include "EndToEnd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace vorela::testing {

namespace {

const QString program = QStringLiteral(VORELA_TIMER_EXECUTABLE);

} // namespace

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

bool looksAlike(const QImage& a, const QImage& b, const QRect& rect)
{
    return looksAlike(a, rect, b, rect);
}

bool looksAlike(const QImage& a, const QRect& aRect, const QImage& b, const QRect& bRect)
{
    if (aRect.size() != bRect.size() || !a.rect().contains(aRect) || !b.rect().contains(bRect) || aRect.isEmpty())
        return false;
    qint64 differing = 0;
    for (int y = 0; y < aRect.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(aRect.top() + y)) + aRect.left();
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(bRect.top() + y)) + bRect.left();
        for (int x = 0; x < aRect.width(); ++x) {
            const int delta = std::max({std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                                        std::abs(qBlue(left[x]) - qBlue(right[x]))});
            differing += delta > 40;
        }
    }
    return differing * 100 <= qint64(aRect.width()) * aRect.height();
}

bool isWhite(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
}

std::optional<QPoint> findPrimaryControl(const QImage& image, double side)
{
    const int middle = image.width() / 2;
    const int offset = qRound(0.3 * side);
    const int chord = qRound(0.8 * side);
    int run = 0;
    for (int y = 0; y <= image.height(); ++y) {
        if (isWhite(image, middle - offset, y)) {
            ++run;
            continue;
        }
        const int centre = y - (run + 1) / 2;
        const bool fits = std::abs(run - chord) <= 3;
        run = 0;
        if (!fits)
            continue;
        const int inside = qRound(0.45 * side);
        const int outside = qRound(0.6 * side);
        bool disc = isWhite(image, middle - inside, centre) && isWhite(image, middle + inside, centre)
                    && !isWhite(image, middle - outside, centre) && !isWhite(image, middle + outside, centre);
        for (int dy = -chord / 2 + 2; disc && dy <= chord / 2 - 2; ++dy)
            disc = isWhite(image, middle + offset, centre + dy);
        if (disc)
            return QPoint(middle, centre);
    }
    return std::nullopt;
}


void EndToEndTest::startServer(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

    // -displayfd picks a free display and writes its number to our pipe.
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return xvfb.canReadLine() || xvfb.waitForReadyRead(100); }, 10000));
    const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
    ASSERT_FALSE(display.isEmpty());

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folders.home());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtimeDir());
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // No notification server or sound system: the program must start without them.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("PULSE_SERVER"));
}

void EndToEndTest::TearDown()
{
    stop(app);
    stop(xvfb);
}

void EndToEndTest::launch(QProcess& process)
{
    process.setProcessEnvironment(environment);
    // Into a file, so that a chatty program never blocks on a full pipe.
    process.setStandardErrorFile(folders.file(QStringLiteral("stderr-%1.log").arg(++launches)));
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(5000));
}

QString EndToEndTest::errorOutput(int launch) const
{
    QFile file(folders.file(QStringLiteral("stderr-%1.log").arg(launch)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}

QString EndToEndTest::run(const QString& name, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(name, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

const QString& EndToEndTest::output()
{
    app.waitForReadyRead(100);
    m_output += QString::fromUtf8(app.readAllStandardOutput());
    return m_output;
}

bool EndToEndTest::waitForOutput(const QString& text, int timeoutMs)
{
    qsizetype found = -1;
    const bool seen = waitFor(
        [&] {
            found = output().indexOf(text, m_outputMark);
            return found >= 0;
        },
        timeoutMs);
    if (seen)
        m_outputMark = found + text.size();
    return seen;
}

QString EndToEndTest::findWindow() const
{
    const QString windows = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                           QStringLiteral("^Vorela$")});
    return windows.section(QLatin1Char('\n'), 0, 0);
}

QRect EndToEndTest::geometry(const QString& window) const
{
    // X=.. Y=.. WIDTH=.. HEIGHT=.. lines.
    const QString shell = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == u"X")
            x = value;
        else if (key == u"Y")
            y = value;
        else if (key == u"WIDTH")
            width = value;
        else if (key == u"HEIGHT")
            height = value;
    }
    return QRect(x, y, width, height);
}

QImage EndToEndTest::capture(const QString& window) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

bool EndToEndTest::click(const QString& window, QPoint point) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
                   QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

bool EndToEndTest::isFrameless(const QString& window) const
{
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status"; the
    // decorations count only with the flags' second bit.
    const QString hints = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")});
    const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return false;
    bool ok = false;
    const uint flags = fields.at(0).trimmed().toUInt(&ok, 16);
    const uint decorations = fields.at(2).trimmed().toUInt(nullptr, 16);
    return ok && (flags & 0x2) && decorations == 0;
}

bool EndToEndTest::waitForLook(const QString& window, const QImage& expected, const QRect& rect, int timeoutMs) const
{
    return waitFor([&] { return looksAlike(capture(window), expected, rect); }, timeoutMs);
}

QString EndToEndTest::waitForFullWindow()
{
    QString window;
    if (!waitFor(
            [&] {
                window = findWindow();
                return !window.isEmpty();
            },
            20000))
        return QString();
    // The window manager sizes it for the 1920 x 1080 screen once its content is made.
    if (!waitFor([&] { return geometry(window).size() == QSize(1200, 850); }, 10000))
        return QString();
    return window;
}

QJsonObject EndToEndTest::storedPreferences() const
{
    QFile file(QDir(folders.configHome()).filePath(QStringLiteral("VorelaTimer/user-defaults.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace vorela::testing
