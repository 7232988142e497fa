#pragma once

#include "platform/SerialQueue.h"
#include "storage/DatabaseError.h"

#include <QString>

#include <memory>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace vorela {

// Owns one prepared statement and finalizes it exactly once: on finalize() or on destruction,
// whichever comes first.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* handle)
        : m_handle(handle)
    {
    }
    ~Statement() { finalize(); }

    Statement(Statement&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr))
    {
    }
    Statement& operator=(Statement&& other) noexcept
    {
        if (this != &other) {
            finalize();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void finalize() noexcept;

private:
    sqlite3_stmt* m_handle = nullptr;
};

// The process's one SQLite connection and the serial queue every statement runs on.
//
// connect/execute/prepare and the handle accessors run on the calling thread and must only be
// used inside performSync(), which serialises all use of the handle. performSync must not be
// nested.
class DatabaseConnection {
public:
    explicit DatabaseConnection(QString path);
    ~DatabaseConnection(); // disconnects on the queue

    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Opens the file (creating it), applies the pragmas and a 5 s busy timeout.
    // Throws connectionFailed carrying SQLite's code and message; after a failing pragma the file
    // stays open and usable.
    void connect();
    void disconnect() noexcept;
    // Runs one or more ';'-separated statements. Throws connectionFailed or queryFailed.
    void execute(const QString& sql);
    // Compiles the first statement of the text. Throws connectionFailed or queryFailed.
    Statement prepare(const QString& sql);

    template <typename F> auto performSync(F&& block) -> std::invoke_result_t<F>
    {
        return m_queue.sync(std::forward<F>(block));
    }

    const QString& dbPath() const { return m_dbPath; }
    sqlite3* handle() const { return m_db.get(); }
    bool hasHandle() const { return m_db != nullptr; }
    bool isConnected() const { return m_isConnected; }
    bool isInTransaction() const { return m_isInTransaction; }

    // The handle's current error code and message (0 and empty without a handle); the state
    // holds the extended code as well.
    int errorCode() const;
    QString errorMessage() const;
    SqliteErrorState errorState() const;

    // "SQLite error <code>: <message> - Query: <sql>" from the handle's current state; the
    // message is read before the code.
    QString queryErrorMessage(const QString& sql) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const noexcept;
    };

    std::unique_ptr<sqlite3, Closer> m_db;
    const QString m_dbPath;
    bool m_isInTransaction = false;
    bool m_isConnected = false;
    SerialQueue m_queue;
};

} // namespace vorela
