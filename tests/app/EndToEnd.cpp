/*
 * Runs the built program on a private virtual X display and gives tests the means to watch and
 * steer it. startServer must come first: it starts Xvfb and prepares the environment that launch
 * and the helper tools then use. Questions about windows go through command-line tools run as
 * separate processes, while the program's standard output is gathered piece by piece in one
 * growing text. TearDown ends both processes.
 */
#include "EndToEnd.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace vorela::testing {

namespace {

const QString program = QStringLiteral(VORELA_TIMER_EXECUTABLE);

// Asks first and forces after 5 seconds. A process that never started returns at once, which
// matters because TearDown also runs after a skipped or failed SetUp.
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

} // namespace

// Tries the condition about every 100 ms. The time the condition itself takes is not cut short, so
// a slow one can run past the limit.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    // One last try after the deadline, so something that came true during the final sleep still
    // counts, and a timeout of 0 still tests once.
    return condition();
}

void EndToEndTest::startServer(std::initializer_list<const char*> tools)
{
    // The tools are checked before anything is started. A missing tool skips the test, whereas a
    // missing program, below, fails it.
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
    // No event loop runs here, so waitForReadyRead is what actually moves data from the pipe into
    // the process object.
    ASSERT_TRUE(waitFor([&] { return xvfb.canReadLine() || xvfb.waitForReadyRead(100); }, 10000));
    const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
    ASSERT_FALSE(display.isEmpty());

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folders.home());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtimeDir());
    // Xvfb writes the bare number, so "1" becomes ":1".
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // No notification server or sound system: the program must start without them.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("PULSE_SERVER"));
}

void EndToEndTest::TearDown()
{
    // The program goes first, so that it can close while its display still exists.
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
    // Only the last 4000 bytes, enough for a failure message; empty if the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}

QString EndToEndTest::run(const QString& name, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(name, arguments);
    // A timeout, a crash and a nonzero exit all give an empty string, which callers cannot tell
    // from a tool that printed nothing. A tool still running is killed when the local QProcess is
    // destroyed.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

const QString& EndToEndTest::output()
{
    // Waits at most 100 ms for news, then adds what has come to the earlier text. The result is a
    // reference to that growing text, so copy it to keep a fixed state. It covers app alone, not
    // other processes given to launch.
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
    // The mark moves just past the match, so waiting twice for the same text needs it to appear
    // twice. After a timeout it stays where it was, and a later call searches the same stretch
    // again.
    if (seen)
        m_outputMark = found + text.size();
    return seen;
}

QString EndToEndTest::findWindow() const
{
    const QString windows = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                           QStringLiteral("^Vorela$")});
    // If several windows match, the first listed is taken; with no match the result is empty.
    return windows.section(QLatin1Char('\n'), 0, 0);
}

QRect EndToEndTest::geometry(const QString& window) const
{
    // X=.. Y=.. WIDTH=.. HEIGHT=.. lines.
    const QString shell = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    // Lines with other keys are ignored, and a failed query leaves all four at 0, giving an empty
    // rectangle.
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
    // A fixed pixel format lets tests compare colours whatever kind of PNG the tool wrote. A
    // failed capture is a null image.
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
    // A window without the property yields no "=" and so no fields, and counts as having a frame.
    if (fields.size() < 3)
        return false;
    bool ok = false;
    // Base 16 accepts the 0x prefix xprop prints. "0x2, 0x0, 0x0, 0x0, 0x0" is frameless: the
    // second bit is set and the decorations are 0.
    const uint flags = fields.at(0).trimmed().toUInt(&ok, 16);
    const uint decorations = fields.at(2).trimmed().toUInt(nullptr, 16);
    return ok && (flags & 0x2) && decorations == 0;
}

} // namespace vorela::testing
