/*
 * Drives the shared query and update code of the repositories with hand-written SQL on a scratch
 * table, without any real entity in between. Parameters go in through a repository whose mapping
 * returns the row untouched, so a test sees exactly what was bound, stored and read. Failures are
 * caught as DatabaseError values and compared down to kind and message. The fixture opens the
 * connection and creates the table before each test, and its destructor checks that no statement
 * is left open. The offline test stands apart because it needs connections that are not open.
 */
#include "StorageTestSupport.h"

#include "storage/BaseRepository.h"

#include "LogCapture.h"

using namespace vorela;
using namespace vorela::testing;

namespace {

// The engines on a scratch table, with rows handed back as read.
class RowRepository : public BaseRepository<SqlRow> {
public:
    using BaseRepository::BaseRepository;
    // Identity mapping: nothing is renamed, converted or rejected between the engine and the
    // assertions.
    SqlRow mapRow(const SqlRow& row) const override { return row; }
    // Forwards to the base class so that a test can pass its own statement. The parameters default
    // to none for fixed SQL.
    QList<SqlRow> select(const QString& sql, const SqlParameters& parameters = {}) const
    {
        return query(sql, parameters);
    }
    void run(const QString& sql, const SqlParameters& parameters = {}) const { update(sql, parameters); }
};

class StorageEngine : public StorageTest {
protected:
    // The repository shares the connection it is given, so opening it afterwards, in the
    // constructor body, is enough for both.
    StorageEngine()
        : connection(std::make_shared<DatabaseConnection>(databaseFile()))
        , repository(connection, QStringLiteral("p"))
    {
        connection->performSync([&] {
            connection->connect();
            // Column v has no declared type, so SQLite keeps a value in the storage class it was
            // bound with. Column r turns integers into reals, and n offers a constraint to break
            // while its default lets other inserts leave it out.
            connection->execute(QStringLiteral("CREATE TABLE p (v, r REAL, n INTEGER NOT NULL DEFAULT 0);"));
        });
    }
    ~StorageEngine() override
    {
        // Every path, failing or not, must have finalized what it prepared.
        if (connection->hasHandle()) {
            // Called with a null statement, sqlite3_next_stmt returns the first one still prepared
            // on the connection, so null means none is left. The members are still alive while
            // this body runs, so the handle can be asked.
            EXPECT_EQ(sqlite3_next_stmt(connection->handle(), nullptr), nullptr);
        }
    }

    std::shared_ptr<DatabaseConnection> connection;
    RowRepository repository;
};

TEST_F(StorageEngine, ParametersBindByKind)
{
    // The two dates around 1970 pin the rounding direction: 1.9 becomes 1 and -1.9 becomes -1, so
    // fractions are cut towards zero. Rounding down would give -2. The 64-bit case is 2^53 + 1,
    // which a detour through a double would change.
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const struct {
        const char* what;
        SqlParameter parameter;
        const char* type;
        const char* stored;
    } cases[] = {
        {"date 1.9 s after 1970", epoch.addMSecs(1900), "integer", "1"},
        {"date 1.9 s before 1970", epoch.addMSecs(-1900), "integer", "-1"},
        {"invalid date", QDateTime(), "null", "NULL"},
        {"flag true", true, "integer", "1"},
        {"flag false", false, "integer", "0"},
        {"machine word", 42, "integer", "42"},
        {"64-bit integer", qint64(9007199254740993LL), "integer", "9007199254740993"},
        {"double", 2.5, "real", "2.5"},
        {"text", QStringLiteral("Tomato 🍅 é"), "text", "Tomato 🍅 é"},
        {"absent optional", std::optional<QString>(), "null", "NULL"},
        {"nullopt", std::nullopt, "null", "NULL"},
        {"null marker", SqlNull{}, "null", "NULL"},
        {"optional with value", std::optional<qint64>(7), "integer", "7"},
    };
    // Reading over a separate connection shows what reached the file, not what the writing
    // connection still holds.
    RawDatabase raw(databaseFile());
    for (const auto& c : cases) {
        // The check below reads the first row it finds, so the row of the previous case has to go
        // first.
        repository.run(QStringLiteral("DELETE FROM p"));
        repository.run(QStringLiteral("INSERT INTO p (v) VALUES (?)"), {c.parameter});
        QString type;
        EXPECT_EQ(raw.value(QStringLiteral("SELECT v FROM p"), &type), QString::fromUtf8(c.stored)) << c.what;
        EXPECT_EQ(type, QString::fromUtf8(c.type)) << c.what;
    }
}

TEST_F(StorageEngine, TextIsStoredWholeEvenWithANulCharacter)
{
    // Three characters with the NUL in the middle. Code that treated the text as a C string would
    // store or return just the first one.
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    repository.run(QStringLiteral("INSERT INTO p (v) VALUES (?)"), {text});
    const QList<SqlRow> rows = repository.select(QStringLiteral("SELECT v FROM p"));
    ASSERT_EQ(rows.size(), 1);
    // Stops the test if the column has no text, since the next line dereferences the optional.
    ASSERT_TRUE(rows[0].text(u"v"));
    EXPECT_EQ(*rows[0].text(u"v"), text);
}

TEST_F(StorageEngine, RowsHoldOneValueKindPerStorageClass)
{
    repository.run(QStringLiteral("INSERT INTO p (v, r) VALUES (?, ?)"), {true, 3.0});
    // Each alias sets up one rule: the two REAL and flag columns for number kinds, literals for
    // text and blobs, a null, and two names used twice to see which column survives.
    const QList<SqlRow> rows
        = repository.select(QStringLiteral("SELECT v AS flag, r AS progress, 'x' AS t, x'00ff' AS b, x'' AS empty, "
                                           "NULL AS absent, 1 AS twice, 2 AS twice, "
                                           "3 AS kept, x'' AS kept FROM p"));
    ASSERT_EQ(rows.size(), 1);
    const SqlRow& row = rows[0];
    EXPECT_EQ(row.integer(u"flag"), 1); // a flag reads back as an integer
    EXPECT_EQ(row.real(u"progress"), 3.0); // a whole REAL stays a double
    // The accessors do not convert: a real is not offered as an integer, even when it is whole.
    EXPECT_FALSE(row.integer(u"progress"));
    EXPECT_EQ(*row.text(u"t"), QStringLiteral("x"));
    EXPECT_EQ(*row.blob(u"b"), QByteArray::fromHex("00ff"));
    EXPECT_FALSE(row.contains(u"empty")); // a zero-length blob is left out
    EXPECT_TRUE(row.isNull(u"absent"));
    EXPECT_EQ(row.integer(u"twice"), 2); // the later column of a name wins
    EXPECT_EQ(row.integer(u"kept"), 3); // unless it was left out
    // Names appear once and in select order. The repeated ones are not listed twice, and the
    // column holding the empty blob is missing.
    EXPECT_EQ(row.columns(), (QList<QString>{"flag", "progress", "t", "b", "absent", "twice", "kept"}));
}

TEST_F(StorageEngine, AQueryMatchingNothingGivesNoRowsAndAnUpdateMatchingNothingSucceeds)
{
    EXPECT_TRUE(repository.select(QStringLiteral("SELECT * FROM p WHERE n = ?"), {5}).isEmpty());
    EXPECT_NO_THROW(repository.run(QStringLiteral("UPDATE p SET n = 1 WHERE v = ?"), {QStringLiteral("none")}));
}

TEST_F(StorageEngine, AStepFailurePartWayIsAnErrorNotAShortList)
{
    // abs() of the smallest integer fails while the third row is being produced.
    const QString sql
        = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5) "
                         "SELECT CASE WHEN x = 3 THEN abs(-9223372036854775807 - 1) ELSE x END AS v FROM c");
    // Rows 1 and 2 have already been produced when the third fails. Returning them would look like
    // a complete result, so the whole query has to throw.
    const DatabaseError error = errorOf([&] { repository.select(sql); });
    EXPECT_EQ(error.kind(), DatabaseError::Kind::queryFailed);
    // Code, SQLite's own text and the full statement, in this order.
    EXPECT_EQ(error.message(), QStringLiteral("SQLite error 1: integer overflow - Query: ") + sql);
}

TEST_F(StorageEngine, FailuresCarrySqlitesCodeAndTheStatement)
{
    // The first two cases fail while the statement is prepared, the others while it is stepped. In
    // the last one 100 is SQLite's code for a row being ready, which an update treats as a failure
    // because it expects to finish without rows.
    const struct {
        const char* what;
        bool isQuery;
        const char* sql;
        const char* message;
    } cases[] = {
        {"query that does not compile", true, "SELECT FROM", "SQLite error 1: near \"FROM\": syntax error"},
        {"update that does not compile", false, "UPDATE nowhere SET x = 1", "SQLite error 1: no such table: nowhere"},
        {"NOT NULL violation", false, "INSERT INTO p (v, n) VALUES (1, NULL)",
            "SQLite error 19: NOT NULL constraint failed: p.n"},
        {"update that returns a row", false, "SELECT 1", "SQLite error 100: another row available"},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        // Both branches of the conditional need the same type. The cast discards the returned rows
        // so that it matches run, which returns nothing.
        const DatabaseError error = errorOf([&] { c.isQuery ? void(repository.select(sql)) : repository.run(sql); });
        EXPECT_EQ(error.kind(), DatabaseError::Kind::queryFailed) << c.what;
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message) + QStringLiteral(" - Query: ") + sql) << c.what;
    }
}

TEST(StorageEngineOffline, WithoutAnOpenConnectionQueriesAndUpdatesFailDifferently)
{
    // Brings its own environment, since the fixture used above would open a connection before the
    // test starts.
    TestEnvironment env;
    // The second path lies in a directory that does not exist, so SQLite cannot create the file
    // and reports error 14. The first connection is never asked to open.
    const struct {
        const char* what;
        QString path;
        bool open;
        const char* queryMessage;
    } cases[] = {
        {"never opened", env.file("never.sqlite"), false,
            "Failed to execute query: The operation couldn’t be completed. (VorelaTimer.DatabaseError error 0.)"},
        {"open failed", env.file("missing/store.sqlite"), true,
            "SQLite error 14: unable to open database file - Query: SELECT 1"},
    };
    for (const auto& c : cases) {
        auto connection = std::make_shared<DatabaseConnection>(c.path);
        if (c.open) {
            // The failure is expected and swallowed here. What counts is how the same connection
            // object behaves afterwards.
            EXPECT_THROW(connection->performSync([&] { connection->connect(); }), DatabaseError);
        }
        RowRepository repository(connection, QStringLiteral("p"));

        // A query reports queryFailed in both cases, but the text differs: after a failed open it
        // has SQLite's error and the statement, without any open it has a general message and no
        // SQL.
        const DatabaseError query = errorOf([&] { repository.select(QStringLiteral("SELECT 1")); });
        EXPECT_EQ(query.kind(), DatabaseError::Kind::queryFailed) << c.what;
        EXPECT_EQ(query.message(), QString::fromUtf8(c.queryMessage)) << c.what;

        // An update does not tell the two cases apart: kind and message are the same, and the
        // statement is not quoted.
        const DatabaseError update = errorOf([&] { repository.run(QStringLiteral("DELETE FROM p")); });
        EXPECT_EQ(update.kind(), DatabaseError::Kind::connectionFailed) << c.what;
        EXPECT_EQ(update.message(), QStringLiteral("Database not connected")) << c.what;
    }
}

} // namespace
