#pragma once

// Strict JSON form of the model values. Qt's JSON layer is lenient where the stored forms are
// not (it writes null for NaN, converts kinds silently), so every value goes through these.
//
//   JsonWriter w; w.integer("duration", 5); ...; std::optional<QJsonObject> o = w.result();
//     result() is empty when any value could not be written (non-finite number, invalid date).
//   JsonReader r(object); auto d = r.integer("duration"); ...; if (!r.ok()) fail with r.error().
//     The first failure is kept; later reads return placeholders and change nothing.
//   encodeJson(record) / decodeJson<T>(bytes)        one record <-> compact JSON bytes
//   encodeJsonArray(list) / decodeJsonArray<T>(bytes) a list, read all or nothing
//   toJsonArray(list) / fromJsonArray<T>(array)       the same on QJsonArray
// A record type T provides `std::optional<QJsonObject> toJson() const` and
// `static std::optional<T> fromJson(const QJsonObject&, QString* error = nullptr)`.

#include "model/Enums.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace vorela {

// 2001-01-01 00:00:00 UTC, the zero of every moment in JSON, in ms since 1970.
inline constexpr qint64 kReferenceDateMSecsSinceEpoch = 978307200000LL;

// Seconds since 2001-01-01 UTC, fraction included; no value for an invalid date.
std::optional<double> secondsSinceReferenceDate(const QDateTime& date);
// The UTC instant; no value for a non-finite number or one beyond what QDateTime holds.
std::optional<QDateTime> dateFromSecondsSinceReferenceDate(double seconds);

// The integer a double holds exactly: whole and within 64 bits (5.0 does; 2.5, NaN and 2^63 do not).
std::optional<qint64> exactInteger(double value);
// A JSON number that is whole and fits 64 bits (5 and 5.0 do; 2.5, "4" and 2^63 do not).
std::optional<qint64> jsonInteger(const QJsonValue& value);
// A finite JSON number.
std::optional<double> jsonDouble(const QJsonValue& value);

class JsonWriter {
public:
    void integer(const QString& key, qint64 value);
    void floating(const QString& key, double value);
    void boolean(const QString& key, bool value);
    void text(const QString& key, const QString& value);
    void optionalText(const QString& key, const std::optional<QString>& value);
    void moment(const QString& key, const QDateTime& value);
    void optionalMoment(const QString& key, const std::optional<QDateTime>& value);
    void uuid(const QString& key, const QUuid& value);
    void object(const QString& key, const std::optional<QJsonObject>& value);
    void array(const QString& key, const std::optional<QJsonArray>& value);
    template <ModelEnum E>
    void enumeration(const QString& key, E value) { m_object.insert(key, toJson(value)); }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    std::optional<QJsonObject> result() const;

private:
    void fail(const QString& key, const QString& why);

    QJsonObject m_object;
    QString m_error;
};

class JsonReader {
public:
    explicit JsonReader(const QJsonObject& object) : m_object(object) {}

    qint64 integer(const QString& key);
    double floating(const QString& key);
    bool boolean(const QString& key);
    QString text(const QString& key);
    std::optional<QString> optionalText(const QString& key);
    QDateTime moment(const QString& key);
    std::optional<QDateTime> optionalMoment(const QString& key);
    QUuid uuid(const QString& key);
    QJsonObject object(const QString& key);
    QJsonArray array(const QString& key);
    template <ModelEnum E>
    E enumeration(const QString& key)
    {
        const QJsonValue value = required(key);
        if (!ok())
            return E{};
        if (auto parsed = enumFromJson<E>(value))
            return *parsed;
        fail(key, value.isString() ? QStringLiteral("unknown name \"%1\"").arg(value.toString())
                                   : QStringLiteral("not a string"));
        return E{};
    }

    // Records a failure of the caller's own (a nested record, a list element).
    void fail(const QString& key, const QString& why);
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    QJsonValue required(const QString& key);
    // Undefined for a missing or null key, so optional members read as absent.
    QJsonValue optionalValue(const QString& key);

    QJsonObject m_object;
    QString m_error;
};

// Compact JSON text; the strict parsers require the document to be of the given kind.
QByteArray jsonBytes(const QJsonObject& object);
QByteArray jsonBytes(const QJsonArray& array);
std::optional<QJsonObject> parseJsonObject(const QByteArray& bytes, QString* error = nullptr);
std::optional<QJsonArray> parseJsonArray(const QByteArray& bytes, QString* error = nullptr);

template <typename T>
std::optional<QByteArray> encodeJson(const T& value)
{
    const std::optional<QJsonObject> object = value.toJson();
    if (!object)
        return std::nullopt;
    return jsonBytes(*object);
}

template <typename T>
std::optional<T> decodeJson(const QByteArray& bytes, QString* error = nullptr)
{
    const std::optional<QJsonObject> object = parseJsonObject(bytes, error);
    if (!object)
        return std::nullopt;
    return T::fromJson(*object, error);
}

template <typename T>
std::optional<QJsonArray> toJsonArray(const QList<T>& values)
{
    QJsonArray array;
    for (const T& value : values) {
        const std::optional<QJsonObject> object = value.toJson();
        if (!object)
            return std::nullopt;
        array.append(*object);
    }
    return array;
}

template <typename T>
std::optional<QList<T>> fromJsonArray(const QJsonArray& array, QString* error = nullptr)
{
    QList<T> values;
    values.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            if (error)
                *error = QStringLiteral("element %1: not an object").arg(i);
            return std::nullopt;
        }
        QString why;
        std::optional<T> value = T::fromJson(element.toObject(), &why);
        if (!value) {
            if (error)
                *error = QStringLiteral("element %1: %2").arg(i).arg(why);
            return std::nullopt;
        }
        values.append(std::move(*value));
    }
    return values;
}

template <typename T>
std::optional<QByteArray> encodeJsonArray(const QList<T>& values)
{
    const std::optional<QJsonArray> array = toJsonArray(values);
    if (!array)
        return std::nullopt;
    return jsonBytes(*array);
}

template <typename T>
std::optional<QList<T>> decodeJsonArray(const QByteArray& bytes, QString* error = nullptr)
{
    const std::optional<QJsonArray> array = parseJsonArray(bytes, error);
    if (!array)
        return std::nullopt;
    return fromJsonArray<T>(*array, error);
}

} // namespace vorela
