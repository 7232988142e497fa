#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace vorela {

// A typed key-value store kept in one JSON file. Each entry keeps its type, so a reader can
// tell "absent", "a flag", "a number" and "a text" apart after a restart. Every change rewrites
// the file atomically. A file that is not a JSON object is moved aside whole; an entry that
// cannot be read is dropped alone, and the file is copied aside before the first rewrite, so
// nothing the user had is lost. Safe to use from any thread.
class UserDefaults {
public:
    using Value = std::variant<bool, qint64, double, QString, QStringList, QDateTime, QByteArray>;

    // A store backed by the file at `path`; an empty path keeps values in memory only.
    explicit UserDefaults(QString path);

    // The application's store, in the XDG config folder. Created on first use, never destroyed.
    static UserDefaults& standard();
    static QString standardPath();
    // Tests point standard() at a store of their own; nullptr restores the application's.
    static void setStandard(UserDefaults* defaults);

    QString path() const { return m_path; }

    void set(const QString& key, Value value);
    void setBool(const QString& key, bool value) { set(key, Value(value)); }
    void setInteger(const QString& key, qint64 value) { set(key, Value(value)); }
    void setDouble(const QString& key, double value) { set(key, Value(value)); }
    void setString(const QString& key, const QString& value) { set(key, Value(value)); }
    void setStringArray(const QString& key, const QStringList& value) { set(key, Value(value)); }
    void setDate(const QString& key, const QDateTime& value) { set(key, Value(value)); }
    void setData(const QString& key, const QByteArray& value) { set(key, Value(value)); }
    // Several values with one rewrite of the file: each rewrite waits for the disk.
    void setValues(std::initializer_list<std::pair<QString, Value>> values);
    void removeObject(const QString& key);

    bool contains(const QString& key) const;
    std::optional<Value> objectForKey(const QString& key) const;

    // Numbers and the texts "true"/"false"/"YES"/"NO"/numerals convert; anything else is false / 0.
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    // These answer only for a value of their own kind.
    std::optional<QString> stringForKey(const QString& key) const;
    std::optional<QStringList> stringArrayForKey(const QString& key) const;
    std::optional<QByteArray> dataForKey(const QString& key) const;
    std::optional<QDateTime> dateForKey(const QString& key) const;

    // Reads the file again (tests use it to check what a restart would see).
    void reload();

private:
    void load();
    void save() const; // caller holds m_mutex
    // Copies the file aside once before the first rewrite drops entries it could not read;
    // false when that failed and the file must not be rewritten. Caller holds m_mutex.
    bool keepOriginal() const;

    QString m_path;
    mutable std::mutex m_mutex;
    std::map<QString, Value> m_values;
    mutable bool m_keepOriginal = false; // the file holds entries m_values dropped
};

class ScopedUserDefaults {
public:
    explicit ScopedUserDefaults(UserDefaults& defaults) { UserDefaults::setStandard(&defaults); }
    ~ScopedUserDefaults() { UserDefaults::setStandard(nullptr); }
    ScopedUserDefaults(const ScopedUserDefaults&) = delete;
    ScopedUserDefaults& operator=(const ScopedUserDefaults&) = delete;
};

} // namespace vorela
