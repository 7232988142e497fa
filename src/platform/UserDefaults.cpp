/*
 * Holds typed values in a map in memory and mirrors that map to a JSON file. Construction and
 * reload() fill the map through load(), which passes the file's entries to decode(); a change goes
 * into the map first and then save() writes the whole map out through encode(). One mutex guards
 * the map and the m_keepOriginal flag, and it is held during the file write too, so writes from
 * one store never overlap. Getters take a copy through objectForKey() and convert it after the
 * lock is released. A failed write is logged, not reported to the caller, and the new value stays
 * in memory.
 */
#include "UserDefaults.h"

#include "Clock.h"
#include "Format.h"
#include "Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <atomic>
#include <cmath>
#include <limits>

namespace vorela {

namespace {
// Null means standard() falls back to the application's own store. The pointer is not owned:
// whoever installs a store must keep it alive while it is installed.
std::atomic<UserDefaults*> installed{nullptr};

// Member names of every stored entry, as in {"type":"integer","value":"42"}. They are part of the
// file format: with other names, load() would drop the entries of existing files.
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

// Truncates toward zero and saturates at the ends of the 64-bit range, because casting an
// out-of-range double to an integer is undefined behaviour. For example 12.7 gives 12, 1e30 gives
// the largest qint64, and NaN or either infinity gives 0.
qint64 clampToInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    // As a double this literal rounds up to 2^63, one more than qint64 can hold, so the test below
    // has to be >= and not >.
    constexpr double maxValue = 9223372036854775807.0;
    if (value >= maxValue)
        return std::numeric_limits<qint64>::max();
    if (value <= -maxValue)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// Reads a text as a flag word first, in any letter case, then as a numeral: " Yes " gives 1,
// "12.5" gives 12.5. An empty or other text gives no value, which the getters turn into false or
// 0.
std::optional<double> textAsNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0)
        return 1.0;
    if (trimmed.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0)
        return 0.0;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (ok && std::isfinite(number))
        return number;
    return std::nullopt;
}

// What a value reads as a number, for the bool/integer/double getters.
std::optional<double> asNumber(const UserDefaults::Value& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    if (const qint64* i = std::get_if<qint64>(&value))
        return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const QString* s = std::get_if<QString>(&value))
        return textAsNumber(*s);
    // Lists, dates and binary data have no numeric reading.
    return std::nullopt;
}

// Writes one value as an object with its type name and payload. decode() must accept the same type
// names and JSON kinds; an alternative added to Value needs a branch in both.
QJsonObject encode(const UserDefaults::Value& value)
{
    QJsonObject entry;
    std::visit(
        [&entry](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                entry[kType] = QStringLiteral("bool");
                entry[kValue] = v;
            } else if constexpr (std::is_same_v<T, qint64>) {
                // As text: a JSON number holds only 53 bits exactly.
                entry[kType] = QStringLiteral("integer");
                entry[kValue] = QString::number(v);
            } else if constexpr (std::is_same_v<T, double>) {
                entry[kType] = QStringLiteral("double");
                entry[kValue] = formatDouble(v);
            } else if constexpr (std::is_same_v<T, QString>) {
                entry[kType] = QStringLiteral("string");
                entry[kValue] = v;
            } else if constexpr (std::is_same_v<T, QStringList>) {
                entry[kType] = QStringLiteral("stringArray");
                entry[kValue] = QJsonArray::fromStringList(v);
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                entry[kType] = QStringLiteral("date");
                // Milliseconds since the epoch keep the instant but not the time zone; decode()
                // hands the date back in UTC.
                entry[kValue] = QString::number(v.toMSecsSinceEpoch());
            } else {
                // Reached only by QByteArray, the one alternative not tested above. JSON cannot
                // hold raw bytes, hence Base64.
                entry[kType] = QStringLiteral("data");
                entry[kValue] = QString::fromLatin1(v.toBase64());
            }
        },
        value);
    return entry;
}

// Turns a stored entry back into a value, and gives none unless the type name is known and the
// payload has the JSON kind encode() uses for it. An integer stored as the JSON number 42 instead
// of the text "42" is therefore refused.
std::optional<UserDefaults::Value> decode(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject entry = json.toObject();
    const QString type = entry.value(kType).toString();
    const QJsonValue raw = entry.value(kValue);
    if (type == QLatin1String("bool") && raw.isBool())
        return UserDefaults::Value(raw.toBool());
    if (type == QLatin1String("integer") && raw.isString()) {
        bool ok = false;
        const qint64 v = raw.toString().toLongLong(&ok);
        if (ok)
            return UserDefaults::Value(v);
    } else if (type == QLatin1String("double") && raw.isString()) {
        const QString text = raw.toString();
        if (text == QLatin1String("nan"))
            return UserDefaults::Value(std::numeric_limits<double>::quiet_NaN());
        if (text == QLatin1String("inf"))
            return UserDefaults::Value(std::numeric_limits<double>::infinity());
        if (text == QLatin1String("-inf"))
            return UserDefaults::Value(-std::numeric_limits<double>::infinity());
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (ok)
            return UserDefaults::Value(v);
    } else if (type == QLatin1String("string") && raw.isString()) {
        return UserDefaults::Value(raw.toString());
    } else if (type == QLatin1String("stringArray") && raw.isArray()) {
        QStringList list;
        for (const QJsonValue& item : raw.toArray()) {
            // One item that is not a text refuses the whole list, so a reader never sees a
            // shortened one.
            if (!item.isString())
                return std::nullopt;
            list.append(item.toString());
        }
        return UserDefaults::Value(list);
    } else if (type == QLatin1String("date") && raw.isString()) {
        bool ok = false;
        const qint64 ms = raw.toString().toLongLong(&ok);
        if (ok)
            return UserDefaults::Value(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    } else if (type == QLatin1String("data") && raw.isString()) {
        // The strict option makes a stray character fail the decoding; by default Qt skips such
        // characters and would return altered bytes.
        auto decoded = QByteArray::fromBase64Encoding(raw.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return UserDefaults::Value(*decoded);
    }
    return std::nullopt;
}

// Where a file the store cannot use in full is kept for the user.
QString asidePath(const QString& path)
{
    return path + QStringLiteral(".corrupt-")
        + Clock::current().now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}
} // namespace

UserDefaults::UserDefaults(QString path)
    : m_path(std::move(path))
{
    load();
}

QString UserDefaults::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/VorelaTimer/user-defaults.json");
}

UserDefaults& UserDefaults::standard()
{
    if (UserDefaults* d = installed.load(std::memory_order_acquire))
        return *d;
    // Built only when no store is installed, so a test that installs its own before the first call
    // never opens the user's file. Initialisation of a local static is thread-safe, so
    // simultaneous first calls still create one store.
    static UserDefaults* application = new UserDefaults(standardPath()); // never destroyed
    return *application;
}

void UserDefaults::setStandard(UserDefaults* defaults)
{
    // The release here pairs with the acquire in standard(), so a thread that sees the pointer
    // also sees the store fully constructed.
    installed.store(defaults, std::memory_order_release);
}

void UserDefaults::reload()
{
    {
        // The inner scope releases the mutex before load(), which locks it itself; std::mutex is
        // not recursive, so holding it across the call would deadlock.
        std::lock_guard lock(m_mutex);
        m_values.clear();
        m_keepOriginal = false;
    }
    load();
}

// Reads and parses without the lock and takes it only to swap in the finished map. The early
// returns leave m_values untouched, which means empty, since the constructor and reload() both
// start from an empty map.
void UserDefaults::load()
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        Log::line(QStringLiteral("❌ Could not read user defaults at %1: %2").arg(m_path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    QString problem;
    if (error.error != QJsonParseError::NoError)
        problem = error.errorString();
    else if (!document.isObject())
        problem = QStringLiteral("not a JSON object");

    if (!problem.isEmpty()) {
        // Nothing in it can be trusted: keep the whole file for the user and start afresh.
        const QString aside = asidePath(m_path);
        // QFile::rename() refuses to replace an existing file, so the target name has to be free
        // first.
        QFile::remove(aside);
        if (QFile::rename(m_path, aside))
            Log::line(QStringLiteral("❌ User defaults at %1 could not be read (%2); moved aside to %3, starting fresh")
                          .arg(m_path, problem, aside));
        else
            Log::line(QStringLiteral("❌ User defaults at %1 could not be read (%2) nor moved aside; starting fresh")
                          .arg(m_path, problem));
        return;
    }

    // One unreadable entry costs only itself; the file keeps it until the first rewrite.
    std::map<QString, Value> values;
    bool dropped = false;
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto value = decode(it.value());
        if (!value) {
            Log::line(QStringLiteral("❌ User defaults entry \"%1\" in %2 has no known type or a value of another "
                                     "type; dropped, the other entries are kept")
                          .arg(it.key(), m_path));
            // Carried into m_keepOriginal below, so that the next save() copies the file aside
            // before replacing it.
            dropped = true;
            continue;
        }
        values.emplace(it.key(), std::move(*value));
    }
    std::lock_guard lock(m_mutex);
    m_values = std::move(values);
    m_keepOriginal = dropped;
}

// Returns true at once when nothing was dropped. Otherwise the flag is cleared only after the copy
// succeeds or the file proves to be gone, so a failed copy is tried again at the next save().
bool UserDefaults::keepOriginal() const
{
    if (!m_keepOriginal)
        return true;
    if (!QFileInfo::exists(m_path)) {
        m_keepOriginal = false; // gone already: nothing left to lose
        return true;
    }
    const QString aside = asidePath(m_path);
    // Like rename(), QFile::copy() fails when the target exists.
    QFile::remove(aside);
    QFile original(m_path);
    if (!original.copy(aside)) {
        Log::line(QStringLiteral("❌ Could not copy user defaults at %1 aside to %2: %3; the change is kept for this "
                                 "run only")
                      .arg(m_path, aside, original.errorString()));
        return false;
    }
    Log::line(QStringLiteral("💾 User defaults at %1 copied aside to %2 before its unreadable entries are dropped")
                  .arg(m_path, aside));
    m_keepOriginal = false;
    return true;
}

void UserDefaults::save() const
{
    if (m_path.isEmpty())
        return;
    QJsonObject root;
    for (const auto& [key, value] : m_values)
        root.insert(key, encode(value));

    const QFileInfo info(m_path);
    // QSaveFile does not create folders, and on a first run this one may not exist yet.
    if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) {
        Log::line(QStringLiteral("❌ Could not create the user defaults folder %1; the change is kept for this run only")
                      .arg(info.absolutePath()));
        return;
    }
    // Has to come before commit(), which replaces the file and with it the entries that could not
    // be read.
    if (!keepOriginal())
        return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::line(QStringLiteral("❌ Could not write user defaults to %1: %2; the change is kept for this run only")
                      .arg(m_path, file.errorString()));
        return;
    }
    // The result is not checked here because QSaveFile remembers a write error and commit() then
    // fails, leaving the previous file in place.
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!file.commit())
        Log::line(QStringLiteral("❌ Could not write user defaults to %1: %2; the change is kept for this run only")
                      .arg(m_path, file.errorString()));
}

void UserDefaults::set(const QString& key, Value value)
{
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(key, std::move(value));
    save();
}

void UserDefaults::setValues(std::initializer_list<std::pair<QString, Value>> values)
{
    std::lock_guard lock(m_mutex);
    // If a key is listed twice, the later value wins.
    for (const auto& [key, value] : values)
        m_values.insert_or_assign(key, value);
    save();
}

void UserDefaults::removeObject(const QString& key)
{
    std::lock_guard lock(m_mutex);
    // Removing an absent key leaves the file alone.
    if (m_values.erase(key) > 0)
        save();
}

bool UserDefaults::contains(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.count(key) > 0;
}

std::optional<UserDefaults::Value> UserDefaults::objectForKey(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    // Returns a copy made under the lock, so the caller can use it while other threads change the
    // map.
    return it->second;
}

bool UserDefaults::boolForKey(const QString& key) const
{
    auto value = objectForKey(key);
    if (!value)
        return false;
    auto number = asNumber(*value);
    // Any number other than zero counts as true, so 0.5 and the text "-1" do as well.
    return number && *number != 0;
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    auto value = objectForKey(key);
    if (!value)
        return 0;
    // Stored integers skip the detour through double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (const qint64* i = std::get_if<qint64>(&*value))
        return *i;
    auto number = asNumber(*value);
    return number ? clampToInteger(*number) : 0;
}

double UserDefaults::doubleForKey(const QString& key) const
{
    auto value = objectForKey(key);
    if (!value)
        return 0;
    auto number = asNumber(*value);
    return number ? *number : 0;
}

// Shared by the getters below, which never convert: a stored integer 5 gives stringForKey() no
// value, not "5". An absent key and a value of another kind look the same to the caller;
// contains() tells them apart.
template <typename T>
static std::optional<T> valueOfKind(const std::optional<UserDefaults::Value>& value)
{
    if (!value)
        return std::nullopt;
    if (const T* v = std::get_if<T>(&*value))
        return *v;
    return std::nullopt;
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const
{
    return valueOfKind<QString>(objectForKey(key));
}

std::optional<QStringList> UserDefaults::stringArrayForKey(const QString& key) const
{
    return valueOfKind<QStringList>(objectForKey(key));
}

std::optional<QByteArray> UserDefaults::dataForKey(const QString& key) const
{
    return valueOfKind<QByteArray>(objectForKey(key));
}

std::optional<QDateTime> UserDefaults::dateForKey(const QString& key) const
{
    return valueOfKind<QDateTime>(objectForKey(key));
}

} // namespace vorela
