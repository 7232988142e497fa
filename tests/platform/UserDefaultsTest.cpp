/*
 * Checks a typed key-value store kept in a JSON file: what survives a restart, how values convert,
 * and what happens when the file can't be read or written. A restart is played by opening a second
 * UserDefaults on the same path, which sees just what reached the disk. Log lines are part of the
 * contract: "❌ " marks a failure and "💾 " a copy set aside, and tests count them to tell how often
 * something happened. The order matters in the damage tests, where a bad file is put in place and
 * the log capture started before the store is opened.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace vorela;
using vorela::testing::LogCapture;
using vorela::testing::TestEnvironment;

namespace {
// The place of the store under the test's own config home, with the same folder and file name as
// the standard store, so each TestEnvironment has a separate file.
QString storePath(const TestEnvironment& env)
{
    return env.configHome() + QStringLiteral("/VorelaTimer/user-defaults.json");
}

// Puts raw bytes in place, past the store, to play a damaged or blocking file. The folders are
// made first because QFile doesn't create them. The ASSERT leaves this helper only, so the calling
// test runs on after a failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(UserDefaults, EveryTypeSurvivesARestart)
{
    TestEnvironment env;
    // The instant is 123 ms past the start of 2026 in UTC, so a date stored in whole seconds would
    // not compare equal.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1767225600123, QTimeZone::utc());
    {
        // The inner scope destroys the first store before the second one opens, as a restart
        // would.
        UserDefaults defaults(storePath(env));
        defaults.setBool(QStringLiteral("flag"), false);
        // A double can't hold this integer and would round it to 2^63, so it shows that integers
        // don't pass through floating point on the way.
        defaults.setInteger(QStringLiteral("big"), std::numeric_limits<qint64>::max());
        defaults.setDouble(QStringLiteral("volume"), 0.1);
        // JSON has no number for infinity, so this value needs a form of its own in the file.
        defaults.setDouble(QStringLiteral("infinite"), std::numeric_limits<double>::infinity());
        defaults.setString(QStringLiteral("name"), QStringLiteral("Zoë 🍅"));
        defaults.setStringArray(QStringLiteral("list"), {QStringLiteral("a"), QString()});
        defaults.setDate(QStringLiteral("when"), when);
        // The length has to be given because the first byte is zero; without it the array would
        // end there and be empty.
        defaults.setData(QStringLiteral("bytes"), QByteArray("\x00\x01{}", 4));
    }
    UserDefaults reread(storePath(env));
    // Comparing whole Values checks the stored type as well: the flag must come back as a bool and
    // not as the integer 0.
    EXPECT_EQ(reread.objectForKey(QStringLiteral("flag")), UserDefaults::Value(false));
    EXPECT_EQ(reread.objectForKey(QStringLiteral("big")), UserDefaults::Value(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(reread.objectForKey(QStringLiteral("volume")), UserDefaults::Value(0.1));
    EXPECT_EQ(reread.doubleForKey(QStringLiteral("infinite")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(reread.stringForKey(QStringLiteral("name")), QStringLiteral("Zoë 🍅"));
    EXPECT_EQ(reread.stringArrayForKey(QStringLiteral("list")), (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_EQ(reread.dateForKey(QStringLiteral("when")), when);
    EXPECT_EQ(reread.dataForKey(QStringLiteral("bytes")), QByteArray("\x00\x01{}", 4));
    EXPECT_FALSE(reread.contains(QStringLiteral("missing")));
}

// Stored kinds are converted on reading. A bool counts as 1 or 0, a double loses its fraction
// towards zero (2.9 gives 2, -2.9 gives -2), and text is read as a yes/no word or a number, so
// "4.5" gives 4 as an integer.
TEST(UserDefaults, NumericGettersConvertTheUsualWay)
{
    UserDefaults defaults{QString()};
    defaults.setBool(QStringLiteral("true"), true);
    defaults.setInteger(QStringLiteral("int7"), 7);
    defaults.setDouble(QStringLiteral("dbl2.9"), 2.9);
    defaults.setDouble(QStringLiteral("dblNeg"), -2.9);
    defaults.setDouble(QStringLiteral("nan"), std::nan(""));
    // Far beyond qint64, where a plain C++ cast would be undefined; the expected integer is the
    // largest one.
    defaults.setDouble(QStringLiteral("huge"), 1e300);
    defaults.setString(QStringLiteral("textYES"), QStringLiteral("YES"));
    defaults.setString(QStringLiteral("textfalse"), QStringLiteral("false"));
    defaults.setString(QStringLiteral("text12"), QStringLiteral("12"));
    defaults.setString(QStringLiteral("text4.5"), QStringLiteral("4.5"));
    defaults.setString(QStringLiteral("word"), QStringLiteral("tomato"));
    // A list and a byte array that hold "1" still give 0 and false: containers are not looked into
    // for a number.
    defaults.setStringArray(QStringLiteral("list"), {QStringLiteral("1")});
    defaults.setData(QStringLiteral("data"), QByteArray("1"));

    const struct {
        const char* key;
        bool asBool;
        qint64 asInteger;
        double asDouble;
    } cases[] = {
        {"missing", false, 0, 0.0},
        {"true", true, 1, 1.0},
        {"int7", true, 7, 7.0},
        {"dbl2.9", true, 2, 2.9},
        {"dblNeg", true, -2, -2.9},
        {"huge", true, std::numeric_limits<qint64>::max(), 1e300},
        {"textYES", true, 1, 1.0},
        {"textfalse", false, 0, 0.0},
        {"text12", true, 12, 12.0},
        {"text4.5", true, 4, 4.5},
        {"word", false, 0, 0.0},
        {"list", false, 0, 0.0},
        {"data", false, 0, 0.0},
    };
    // Each key goes through all three getters, so the three conversions of one stored value can't
    // drift apart unnoticed.
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(defaults.boolForKey(key), c.asBool) << c.key;
        EXPECT_EQ(defaults.integerForKey(key), c.asInteger) << c.key;
        EXPECT_DOUBLE_EQ(defaults.doubleForKey(key), c.asDouble) << c.key;
    }
    // NaN is checked apart from the table because it equals nothing, itself included, so the
    // comparison of doubles there would fail.
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("nan")), 0) << "a non-finite number has a defined integer";
}

// Unlike the numeric getters, these don't convert: a stored 5 is not the text "5", and the text
// "5" is neither a list nor data. A wrong kind gives the same answer as a missing key.
TEST(UserDefaults, KindGettersAnswerOnlyForTheirOwnKind)
{
    UserDefaults defaults{QString()};
    defaults.setInteger(QStringLiteral("number"), 5);
    defaults.setString(QStringLiteral("text"), QStringLiteral("5"));
    EXPECT_FALSE(defaults.stringForKey(QStringLiteral("number")));
    EXPECT_FALSE(defaults.stringForKey(QStringLiteral("missing")));
    EXPECT_FALSE(defaults.stringArrayForKey(QStringLiteral("text")));
    EXPECT_FALSE(defaults.dataForKey(QStringLiteral("text")));
    EXPECT_FALSE(defaults.dateForKey(QStringLiteral("number")));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("text")), QStringLiteral("5"));

    // Setting a key replaces the kind along with the value, so nothing of the old integer remains.
    defaults.setString(QStringLiteral("number"), QStringLiteral("now text"));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("number")), QStringLiteral("now text"));
    defaults.removeObject(QStringLiteral("number"));
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("number")));
}

// When the file as a whole can't be used, it is renamed and not deleted, and the store begins
// empty. The three contents fail at different points: broken JSON, no content at all, and valid
// JSON whose top level is a list.
TEST(UserDefaults, UnreadableFileIsMovedAsideAndAFreshStoreStarts)
{
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"not JSON", QByteArray("{\"soundVolume\": {\"type\": \"double\", ")},
        {"empty", QByteArray()},
        {"not an object", QByteArray("[1, 2]")},
    };
    for (const auto& c : cases) {
        // A new home for each case, so the search for files set aside finds that case's file
        // alone.
        TestEnvironment env;
        const QString path = storePath(env);
        writeFile(path, c.content);
        LogCapture log;
        UserDefaults defaults(path);
        EXPECT_FALSE(defaults.contains(QStringLiteral("a"))) << c.what;

        const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                      .entryList({QStringLiteral("user-defaults.json.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.what;
        // The suffix is a UTC time such as 20260310T093005Z, which has no colons and sorts by age.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^user-defaults\\.json\\.corrupt-\\d{8}T\\d{6}Z$"))
                        .match(aside.first())
                        .hasMatch())
            << aside.first().toStdString();
        QFile kept(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.content) << "the bad file is kept for the user";

        const QStringList failures = log.startingWith(QStringLiteral("❌ "));
        // One damaged file gives one failure line, and the line names the path so that the user
        // can find the file.
        ASSERT_EQ(failures.size(), 1) << c.what;
        EXPECT_TRUE(failures.first().contains(path));

        // The path must be free again after the rename: a new value has to reach the disk and be
        // read by the next store.
        defaults.setBool(QStringLiteral("a"), true);
        UserDefaults reread(path);
        EXPECT_EQ(reread.objectForKey(QStringLiteral("a")), UserDefaults::Value(true)) << c.what;
    }
}

namespace {
// Gives the names, without folders, of the copies set aside for this store. A directory with a
// matching name is left out.
QStringList asideCopies(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + QStringLiteral(".corrupt-*")}, QDir::Files);
}

// An unreadable file gives a marker text instead of no bytes, so it can't pass for a file that is
// merely empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

// Here the JSON is sound and single entries are bad, so the good ones must survive. Opening the
// store changes nothing on disk; the first write would lose the bad entries for good, which is why
// the original is copied just before it.
TEST(UserDefaults, UnreadableEntryIsDroppedAloneAndTheOriginalCopiedAsideBeforeTheFirstRewrite)
{
    const struct {
        const char* what;
        QByteArray content;
        // The keys stand in the order in which their failures are logged, since the loop below
        // pairs line i with key i. A new case has to list them the same way, here alphabetically.
        QStringList bad;
    } cases[] = {
        {"type and value disagree",
         R"({"soundVolume": {"type": "integer", "value": "35"}, "autoStartTimer": {"type": "bool", "value": "yes"},)"
         R"( "userName": {"type": "string", "value": "Zoë"}})",
         {QStringLiteral("autoStartTimer")}},
        {"unknown type and a bare value",
         R"({"soundVolume": {"type": "integer", "value": "35"}, "accent": {"type": "colour", "value": 1},)"
         R"( "userName": {"type": "string", "value": "Zoë"}, "legacy": 7})",
         {QStringLiteral("accent"), QStringLiteral("legacy")}},
        {"a value its type cannot decode, for each stored type",
         R"({"soundVolume": {"type": "integer", "value": "35"}, "userName": {"type": "string", "value": "Zoë"},)"
         R"( "badData": {"type": "data", "value": "*not base64*"}, "badDate": {"type": "date", "value": "soon"},)"
         R"( "badDouble": {"type": "double", "value": "loud"}, "badInteger": {"type": "integer", "value": "35x"},)"
         R"( "badList": {"type": "stringArray", "value": ["a", 1]}, "badString": {"type": "string", "value": 5}})",
         {QStringLiteral("badData"), QStringLiteral("badDate"), QStringLiteral("badDouble"),
          QStringLiteral("badInteger"), QStringLiteral("badList"), QStringLiteral("badString")}},
    };
    for (const auto& c : cases) {
        TestEnvironment env;
        const QString path = storePath(env);
        writeFile(path, c.content);
        LogCapture log;
        {
            UserDefaults defaults(path);
            EXPECT_EQ(defaults.integerForKey(QStringLiteral("soundVolume")), 35) << c.what;
            EXPECT_EQ(defaults.stringForKey(QStringLiteral("userName")), QStringLiteral("Zoë")) << c.what;
            for (const QString& key : c.bad)
                EXPECT_FALSE(defaults.contains(key)) << c.what << " " << key.toStdString();

            const QStringList failures = log.startingWith(QStringLiteral("❌ "));
            // Each bad entry gets one line. Stopping on a different count also keeps the index
            // into the bad keys in range below.
            ASSERT_EQ(failures.size(), c.bad.size()) << c.what;
            for (qsizetype i = 0; i < failures.size(); ++i) {
                EXPECT_TRUE(failures[i].contains(QLatin1Char('"') + c.bad[i] + QLatin1Char('"')))
                    << failures[i].toStdString();
                EXPECT_TRUE(failures[i].contains(path)) << failures[i].toStdString();
            }
            EXPECT_TRUE(asideCopies(path).isEmpty()) << c.what << ": nothing is copied until the file is rewritten";
            // Byte for byte the same: reading alone must not tidy up the file.
            EXPECT_EQ(contents(path), c.content) << c.what;

            // Two writes follow each other, so a copy made on each rewrite would show.
            defaults.setBool(QStringLiteral("flag"), true);
            defaults.setInteger(QStringLiteral("soundVolume"), 40);
            const QStringList aside = asideCopies(path);
            ASSERT_EQ(aside.size(), 1) << c.what << ": copied once, before the first rewrite";
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^user-defaults\\.json\\.corrupt-\\d{8}T\\d{6}Z$"))
                            .match(aside.first())
                            .hasMatch())
                << aside.first().toStdString();
            EXPECT_EQ(contents(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first()), c.content)
                << c.what << ": the original is kept for the user";
            // The entries were reported on loading; writing must not report them again.
            EXPECT_EQ(log.startingWith(QStringLiteral("❌ ")).size(), c.bad.size()) << c.what;
            // This catches what the file count can miss: two copies within the same second would
            // have the same name and look like one, but they would log two lines.
            EXPECT_EQ(log.startingWith(QStringLiteral("💾 ")).size(), 1) << c.what;
        }

        // Cleared so that the final check sees just what the restarted store logs.
        log.clear();
        UserDefaults restarted(path);
        EXPECT_EQ(restarted.integerForKey(QStringLiteral("soundVolume")), 40) << c.what;
        EXPECT_EQ(restarted.stringForKey(QStringLiteral("userName")), QStringLiteral("Zoë")) << c.what;
        EXPECT_EQ(restarted.objectForKey(QStringLiteral("flag")), UserDefaults::Value(true)) << c.what;
        for (const QString& key : c.bad)
            EXPECT_FALSE(restarted.contains(key)) << c.what << " " << key.toStdString();
        EXPECT_TRUE(log.lines().isEmpty()) << c.what << ": the rewritten file reads cleanly";
    }
}

// Losing the user's original is worse than losing a new setting. If the copy can't be made, the
// file stays as it is and changes live in memory; the next start tries again.
TEST(UserDefaults, AFileWhoseCopyAsideFailsIsNotRewrittenUntilALaterStartCanCopyIt)
{
    TestEnvironment env;
    // The copy's name contains the time, so a fixed clock lets the test know it beforehand:
    // 09:30:05 on 10 March gives 20260310T093005Z.
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 5), QTimeZone::utc()));
    ScopedClock scopedClock(clock);
    const QString path = storePath(env);
    const QByteArray original =
        R"({"soundVolume": {"type": "integer", "value": "35"}, "accent": {"type": "colour", "value": 1}})";
    writeFile(path, original);
    // A folder stands where the copy would go.
    const QString aside = path + QStringLiteral(".corrupt-20260310T093005Z");
    ASSERT_TRUE(QDir().mkpath(aside));

    LogCapture log;
    {
        UserDefaults defaults(path);
        // Drops the line about the bad "accent" entry from loading, so the single line counted
        // below belongs to the write.
        log.clear();
        defaults.setInteger(QStringLiteral("soundVolume"), 40);
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("soundVolume")), 40) << "the change is kept in memory";
        EXPECT_EQ(contents(path).toStdString(), original.toStdString()) << "without a copy the file is not rewritten";
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        const QString line = log.lines().first();
        EXPECT_TRUE(line.startsWith(QStringLiteral("❌ "))) << line.toStdString();
        EXPECT_TRUE(line.contains(path)) << line.toStdString();
        EXPECT_TRUE(line.contains(aside)) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("kept for this run only"))) << line.toStdString();
        // The copy must not have been put inside the folder that blocks its name.
        EXPECT_TRUE(QDir(aside).isEmpty());
    }

    // With the folder gone the name is free. The clock hasn't moved, so the new copy takes this
    // same path.
    ASSERT_TRUE(QDir(aside).removeRecursively());
    log.clear();
    {
        UserDefaults restarted(path);
        // 35 is the file's old value; the 40 set in the last run was held in memory and ended with
        // it.
        EXPECT_EQ(restarted.integerForKey(QStringLiteral("soundVolume")), 35) << "the last run wrote nothing";
        restarted.setInteger(QStringLiteral("soundVolume"), 40);
        EXPECT_EQ(contents(aside).toStdString(), original.toStdString()) << "the copy is made now";
        EXPECT_EQ(log.startingWith(QStringLiteral("💾 ")).size(), 1);
    }
    log.clear();
    UserDefaults reread(path);
    EXPECT_EQ(reread.integerForKey(QStringLiteral("soundVolume")), 40) << "and then the file is rewritten";
    // The rewrite leaves out the entry that couldn't be read; from here on it exists in the copy
    // alone.
    EXPECT_FALSE(reread.contains(QStringLiteral("accent")));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST(UserDefaults, UnwritableFolderKeepsTheValueInMemory)
{
    TestEnvironment env;
    // A plain file in place of a parent folder makes creating the path fail even for root, whom
    // permission bits would not stop.
    const QString blocker = env.file(QStringLiteral("blocker"));
    writeFile(blocker, "a file where a folder should be");
    const QString path = blocker + QStringLiteral("/VorelaTimer/user-defaults.json");

    LogCapture log;
    UserDefaults defaults(path);
    defaults.setInteger(QStringLiteral("count"), 3);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("count")), 3);
    const QStringList failures = log.startingWith(QStringLiteral("❌ "));
    // The capture covers the opening too, so a store file that isn't there yet counts as a fresh
    // start and not as a failure.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("kept for this run only")));
}

// setValues changes memory for all the keys and then writes once. The first half checks that it
// replaces an existing key and adds a new one, and the second half counts the writes.
TEST(UserDefaults, SeveralValuesAreSetWithOneRewrite)
{
    TestEnvironment env;
    {
        UserDefaults defaults(storePath(env));
        defaults.setInteger(QStringLiteral("kept"), 1);
        defaults.setValues({{QStringLiteral("kept"), UserDefaults::Value(qint64(2))},
                            {QStringLiteral("name"), UserDefaults::Value(QStringLiteral("Ada"))}});
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("kept")), 2);
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("name")), QStringLiteral("Ada"));
    }
    UserDefaults reread(storePath(env));
    EXPECT_EQ(reread.integerForKey(QStringLiteral("kept")), 2);
    EXPECT_EQ(reread.stringForKey(QStringLiteral("name")), QStringLiteral("Ada"));

    // Each rewrite that fails says so: one rewrite, one line.
    const QString blocker = env.file(QStringLiteral("blocker"));
    writeFile(blocker, "a file where a folder should be");
    LogCapture log;
    UserDefaults unwritable(blocker + QStringLiteral("/VorelaTimer/user-defaults.json"));
    unwritable.setValues({{QStringLiteral("a"), UserDefaults::Value(true)},
                          {QStringLiteral("b"), UserDefaults::Value(1.5)},
                          {QStringLiteral("c"), UserDefaults::Value(QStringList{QStringLiteral("x")})}});
    // The failing folder serves as a counter: three separate setters would have logged three
    // lines.
    EXPECT_EQ(log.startingWith(QStringLiteral("❌ ")).size(), 1);
    // The values are still set in memory although the rewrite failed.
    EXPECT_TRUE(unwritable.boolForKey(QStringLiteral("a")));
}

// Setting a value changes the shared map and rewrites the file. Writers that overlap could drop
// each other's keys or leave an older state on disk last.
TEST(UserDefaults, ConcurrentWritersLoseNothing)
{
    TestEnvironment env;
    UserDefaults defaults(storePath(env));
    std::vector<std::thread> threads;
    // Four threads with 25 keys each make 100 distinct keys, so no write may replace another. The
    // thread number is captured by value because the loop variable changes while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&defaults, t] {
            for (int i = 0; i < 25; ++i)
                defaults.setInteger(QStringLiteral("t%1_%2").arg(t).arg(i), i);
        });
    // All writers must be done before the file is read, and a thread must be joined before its
    // object is destroyed.
    for (auto& thread : threads)
        thread.join();
    // Reading through a second store checks the file itself and not just the first store's memory.
    UserDefaults reread(storePath(env));
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(reread.integerForKey(QStringLiteral("t%1_%2").arg(t).arg(i)), i);
}

// The path is compared with the process-wide test environment, which shows that the standard store
// stays out of the user's own settings during tests.
TEST(UserDefaults, StandardStoreLivesInTheXdgConfigFolder)
{
    EXPECT_EQ(UserDefaults::standardPath(),
              vorela::testing::processEnvironment().configHome() + QStringLiteral("/VorelaTimer/user-defaults.json"));
    UserDefaults mine{QString()};
    {
        ScopedUserDefaults scope(mine);
        // Addresses are compared because the replacement must be this very object, not a store
        // with equal contents.
        EXPECT_EQ(&UserDefaults::standard(), &mine);
    }
    // After the scope, standard() no longer refers to the local store, which is about to be
    // destroyed.
    EXPECT_NE(&UserDefaults::standard(), &mine);
}
