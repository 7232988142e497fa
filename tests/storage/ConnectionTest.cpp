/*
 * Checks the SQLite connection wrapper on real files: opening and configuring, running statements,
 * reporting errors and waiting for locks. Most work goes through performSync(), which runs a block
 * on the connection's queue and passes its result or exception back to the caller. An open that
 * fails and a file that is no database both throw from connect(), but only the first leaves the
 * connection unusable. The raw handle is used where a test needs SQLite's own view of memory or
 * open statements.
 */
#include "StorageTestSupport.h"

#include "storage/DatabaseConnection.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using namespace vorela;
using namespace vorela::testing;

namespace {

// Runs one single-value statement on the connection's queue.
QString scalar(DatabaseConnection& connection, const QString& sql)
{
    // The text is copied into a QString inside the block because SQLite's pointer is valid only
    // until the statement is finalized. The step is checked with EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    return connection.performSync([&] {
        Statement statement = connection.prepare(sql);
        EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW) << sql.toStdString();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    });
}

using StorageConnection = StorageTest;

TEST_F(StorageConnection, ConnectAppliesThePragmasAndABusyTimeout)
{
    DatabaseConnection connection(databaseFile());
    EXPECT_FALSE(connection.isConnected());
    connection.performSync([&] { connection.connect(); });
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(QFile::exists(databaseFile()));

    // Apart from the journal mode, which the file remembers, these settings belong to one
    // connection, so they must be read back through the same one. SQLite takes a negative cache
    // size as KiB, not as pages.
    const struct {
        const char* pragma;
        const char* expected;
    } cases[] = {
        {"PRAGMA journal_mode", "wal"},
        {"PRAGMA foreign_keys", "1"},
        {"PRAGMA synchronous", "1"}, // NORMAL
        {"PRAGMA cache_size", "-2048"}, // KiB
        {"PRAGMA temp_store", "2"}, // MEMORY
        {"PRAGMA busy_timeout", "5000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(connection, QString::fromUtf8(c.pragma)), QString::fromUtf8(c.expected)) << c.pragma;
}

// A file far larger than the cache, read whole (as the all-time statistics read it), leaves no
// more than the bound in memory.
TEST_F(StorageConnection, ThePageCacheStaysWithinItsBoundAsTheFileGrows)
{
    DatabaseConnection connection(databaseFile());
    int used = 0, highest = 0;
    connection.performSync([&] {
        connection.connect();
        connection.execute(QStringLiteral("CREATE TABLE filler (data BLOB)"));
        connection.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                          "INSERT INTO filler SELECT randomblob(4000) FROM n"));
    });
    // 2000 rows of 4000 bytes make 8,000,000, about four times the 2048 KiB cache. The sum visits
    // every row, so the table's pages have to pass through the cache.
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT sum(length(data)) FROM filler")), QStringLiteral("8000000"));
    // SQLite requires the high-water argument even though only the current value matters here; the
    // final 0 leaves the counters alone.
    connection.performSync([&] { sqlite3_db_status(connection.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0); });
    EXPECT_GT(used, 1'000'000); // the cache is in use...
    EXPECT_LT(used, 2048 * 1024 * 1.2); // ...up to its bound and a little for its own bookkeeping
}

TEST_F(StorageConnection, AFileThatCannotBeOpenedLeavesTheConnectionUnusable)
{
    // SQLite creates a missing file but not missing folders, so this open fails.
    DatabaseConnection connection(env.file(QStringLiteral("missing/folder/store.sqlite")));
    const DatabaseError error = errorOf([&] { connection.performSync([&] { connection.connect(); }); });
    EXPECT_EQ(error.kind(), DatabaseError::Kind::connectionFailed);
    EXPECT_EQ(error.message(), QStringLiteral("unable to open database file"));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(connection.hasHandle()); // kept, so its error can still be read

    // The leftover handle must not make the connection look usable: both calls are refused before
    // any SQL reaches SQLite.
    for (const DatabaseError& later : {errorOf([&] { connection.execute(QStringLiteral("SELECT 1")); }),
             errorOf([&] { connection.prepare(QStringLiteral("SELECT 1")); })}) {
        EXPECT_EQ(later.kind(), DatabaseError::Kind::connectionFailed);
        EXPECT_EQ(later.message(), QStringLiteral("Database not connected"));
    }

    // The handle has to be released even though isConnected() is false, or every failed open would
    // leak one.
    connection.disconnect();
    EXPECT_FALSE(connection.hasHandle());
    connection.disconnect(); // nothing left to close
    EXPECT_FALSE(connection.isConnected());
}

TEST_F(StorageConnection, AFileThatIsNoDatabaseFailsAtAPragmaButStaysOpen)
{
    {
        // The inner scope closes the file, so its bytes are written out before SQLite reads them.
        QFile file(databaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    DatabaseConnection connection(databaseFile());
    const DatabaseError error = errorOf([&] { connection.performSync([&] { connection.connect(); }); });
    EXPECT_EQ(error.kind(), DatabaseError::Kind::connectionFailed);
    EXPECT_EQ(error.message(), QStringLiteral("file is not a database"));
    EXPECT_TRUE(connection.isConnected());
    // The busy timeout is in force despite the exception.
    EXPECT_EQ(scalar(connection, QStringLiteral("PRAGMA busy_timeout")), QStringLiteral("5000"));

    const DatabaseError query = errorOf([&] { connection.execute(QStringLiteral("SELECT * FROM sqlite_master")); });
    EXPECT_EQ(query.kind(), DatabaseError::Kind::queryFailed);
    // Error 26 is SQLITE_NOTADB. After connecting, errors carry the code and the query, unlike the
    // plain message from connect().
    EXPECT_EQ(query.message(),
        QStringLiteral("SQLite error 26: file is not a database - Query: SELECT * FROM sqlite_master"));
}

TEST_F(StorageConnection, ExecuteRunsStatementsInOrderAndStopsAtTheFirstFailure)
{
    DatabaseConnection connection(databaseFile());
    connection.performSync([&] { connection.connect(); });
    // Each statement commits by itself, so the row inserted before BOGUS stays and the one after
    // it is never reached. The error quotes the whole script, not just the failing statement.
    const QString sql
        = QStringLiteral("CREATE TABLE t (x);\nINSERT INTO t VALUES (1);\nBOGUS;\nINSERT INTO t VALUES (2);");
    const DatabaseError error = errorOf([&] { connection.performSync([&] { connection.execute(sql); }); });
    EXPECT_EQ(error.kind(), DatabaseError::Kind::queryFailed);
    EXPECT_EQ(error.message(), QStringLiteral("SQLite error 1: near \"BOGUS\": syntax error - Query: ") + sql);
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT group_concat(x) FROM t")), QStringLiteral("1"));
}

TEST_F(StorageConnection, PrepareReportsTheCompileErrorAndLeavesNoStatement)
{
    DatabaseConnection connection(databaseFile());
    const DatabaseError early = errorOf([&] { connection.prepare(QStringLiteral("SELECT 1")); });
    EXPECT_EQ(early.kind(), DatabaseError::Kind::connectionFailed);
    EXPECT_EQ(early.message(), QStringLiteral("Database not connected"));

    connection.performSync([&] { connection.connect(); });
    const DatabaseError error = errorOf([&] { connection.prepare(QStringLiteral("SELECT * FROM nowhere")); });
    EXPECT_EQ(error.message(), QStringLiteral("SQLite error 1: no such table: nowhere - Query: SELECT * FROM nowhere"));
    // SQLite lists no open statement on the handle. One left behind would keep sqlite3_close()
    // from closing the database.
    EXPECT_EQ(sqlite3_next_stmt(connection.handle(), nullptr), nullptr);
}

TEST_F(StorageConnection, PerformSyncHandsBackResultsAndRethrowsErrorsUnchanged)
{
    DatabaseConnection connection(databaseFile());
    // The database was never opened here: the queue works without a connection.
    EXPECT_EQ(connection.performSync([] { return QStringList{"a", "b"}; }), (QStringList{"a", "b"}));
    const DatabaseError error
        = errorOf([&] { connection.performSync([] { throw DatabaseError::invalidData(QStringLiteral("bad row")); }); });
    EXPECT_EQ(error.kind(), DatabaseError::Kind::invalidData);
    EXPECT_EQ(error.message(), QStringLiteral("bad row"));
    // The queue is free again after a block threw.
    EXPECT_EQ(connection.performSync([] { return 7; }), 7);
}

TEST(StorageDatabaseError, DescriptionNamesTheTypeAndCaseNumberButNotTheMessage)
{
    const DatabaseError error = DatabaseError::queryFailed(QStringLiteral("secret"));
    EXPECT_EQ(error.caseNumber(), 1);
    // The text is compared exactly, including the curly apostrophe in "couldn’t".
    EXPECT_EQ(error.description(),
        QStringLiteral("The operation couldn’t be completed. (VorelaTimer.DatabaseError error 1.)"));
    EXPECT_EQ(DatabaseError::description(DatabaseError::Kind::invalidParameter),
        QStringLiteral("The operation couldn’t be completed. (VorelaTimer.DatabaseError error 6.)"));
    // The message stays available through what(), so code that shows errors to users has to choose
    // between the two on purpose.
    EXPECT_STREQ(error.what(), "secret");
}

} // namespace

namespace {

TEST_F(StorageConnection, AWriteWaitsForAnotherConnectionsBriefLock)
{
    DatabaseConnection connection(databaseFile());
    connection.performSync([&] {
        connection.connect();
        connection.execute(QStringLiteral("CREATE TABLE t (x);"));
    });
    RawDatabase other(databaseFile());
    // IMMEDIATE takes the write lock at once and not at the first write, and it is held before the
    // thread starts, so the insert below is sure to meet it.
    other.exec(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO t VALUES (1);"));
    // The main thread will be blocked in its insert, so the commit has to come from another one.
    // Its 150 ms delay is well inside the 5000 ms busy timeout; with no timeout the insert would
    // fail at once as busy.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        other.exec(QStringLiteral("COMMIT;"));
    });
    EXPECT_NO_THROW(connection.performSync([&] { connection.execute(QStringLiteral("INSERT INTO t VALUES (2);")); }));
    // Joined before the captured connection goes out of scope; destroying a thread that is still
    // joinable would end the program.
    releaser.join();
    // Row 1 comes first because the waiting insert could only run after the other connection's
    // commit.
    EXPECT_EQ(scalar(connection, QStringLiteral("SELECT group_concat(x) FROM t")), QStringLiteral("1,2"));
}

} // namespace
