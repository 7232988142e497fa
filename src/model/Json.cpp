/*
 * Converts values to and from JSON without letting a wrong kind, a non-finite number or an
 * unusable date slip through. The writer collects members into an object and the reader takes them
 * out of one. Both keep only the first error, and that error text is also their success flag.
 * Reads after a failure return placeholders, so a caller can read a whole record and check once at
 * the end. Moments travel as seconds from the reference date, and the number helpers are shared by
 * plain numbers and dates. The document functions at the end turn bytes into an object or array
 * and back.
 */
#include "model/Json.h"

#include "platform/Format.h"

#include <QJsonParseError>
#include <QTimeZone>
#include <QVariant>

#include <cmath>

namespace vorela {

namespace {
// Beyond about 146 million years QDateTime arithmetic stops being trustworthy; such a moment
// in a document is corrupt, not a date.
constexpr double kMaxMSecs = 4611686018427387904.0; // 2^62
// Exactly 2^63. The largest qint64, 2^63 - 1, has no exact double, so range checks use this as an
// exclusive upper bound.
constexpr double kTwoTo63 = 9223372036854775808.0;
} // namespace

// The subtraction is done on whole milliseconds before the division, so one and a half seconds
// after the reference date gives 1500 / 1000.0 = 1.5.
std::optional<double> secondsSinceReferenceDate(const QDateTime& date)
{
    if (!date.isValid())
        return std::nullopt;
    return double(date.toMSecsSinceEpoch() - kReferenceDateMSecsSinceEpoch) / 1000.0;
}

std::optional<QDateTime> dateFromSecondsSinceReferenceDate(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    // Rounding to whole milliseconds absorbs the tiny error a decimal fraction picks up as a
    // double. For 1.5 this gives 1500 + 978307200000 = 978307201500.
    const double msecs = std::round(seconds * 1000.0) + double(kReferenceDateMSecsSinceEpoch);
    // Must come before the cast, because converting an out-of-range double to qint64 is undefined.
    // A finite input whose product overflows to infinity is also turned away here.
    if (!(std::fabs(msecs) < kMaxMSecs))
        return std::nullopt;
    QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(msecs), QTimeZone::utc());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint64> exactInteger(double value)
{
    // The lower bound is inclusive because -2^63 is itself a valid qint64, while 2^63 is one too
    // many. Testing the range first keeps the cast below defined.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -kTwoTo63 || value >= kTwoTo63)
        return std::nullopt;
    return qint64(value);
}

std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // A number held as an integer is taken directly, since a trip through double loses digits
    // above 2^53: 9007199254740993 would come back as 9007199254740992. Other numbers, such as
    // 2.5, go through the exact check.
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    return exactInteger(value.toDouble());
}

std::optional<double> jsonDouble(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

// --- JsonWriter ---

void JsonWriter::fail(const QString& key, const QString& why)
{
    // Later failures are dropped so the message names the first cause. The text is never empty,
    // which matters because ok() tests only for emptiness.
    if (m_error.isEmpty())
        m_error = QStringLiteral("\"%1\": %2").arg(key, why);
}

void JsonWriter::integer(const QString& key, qint64 value)
{
    m_object.insert(key, QJsonValue(value));
}

void JsonWriter::floating(const QString& key, double value)
{
    // Qt would quietly write null here, which no reader accepts back.
    if (!std::isfinite(value)) {
        fail(key, QStringLiteral("non-finite number %1").arg(formatDouble(value)));
        return;
    }
    m_object.insert(key, QJsonValue(value));
}

void JsonWriter::boolean(const QString& key, bool value)
{
    m_object.insert(key, QJsonValue(value));
}

void JsonWriter::text(const QString& key, const QString& value)
{
    m_object.insert(key, QJsonValue(value));
}

// An absent value leaves the key out instead of writing null; the reader treats both as absent.
void JsonWriter::optionalText(const QString& key, const std::optional<QString>& value)
{
    if (value)
        text(key, *value);
}

void JsonWriter::moment(const QString& key, const QDateTime& value)
{
    const std::optional<double> seconds = secondsSinceReferenceDate(value);
    if (!seconds) {
        fail(key, QStringLiteral("invalid date"));
        return;
    }
    m_object.insert(key, QJsonValue(*seconds));
}

void JsonWriter::optionalMoment(const QString& key, const std::optional<QDateTime>& value)
{
    if (value)
        moment(key, *value);
}

void JsonWriter::uuid(const QString& key, const QUuid& value)
{
    m_object.insert(key, QJsonValue(uuidString(value)));
}

void JsonWriter::object(const QString& key, const std::optional<QJsonObject>& value)
{
    // Takes the result of a nested toJson() as it is, so a failure inside a nested record makes
    // this writer fail too.
    if (!value) {
        fail(key, QStringLiteral("nested value cannot be written"));
        return;
    }
    m_object.insert(key, *value);
}

void JsonWriter::array(const QString& key, const std::optional<QJsonArray>& value)
{
    if (!value) {
        fail(key, QStringLiteral("list cannot be written"));
        return;
    }
    m_object.insert(key, *value);
}

std::optional<QJsonObject> JsonWriter::result() const
{
    // After a failure the members inserted so far are withheld, so a partly written record is
    // never handed out.
    if (!ok())
        return std::nullopt;
    return m_object;
}

// --- JsonReader ---

void JsonReader::fail(const QString& key, const QString& why)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("\"%1\": %2").arg(key, why);
}

// The empty value returned on failure is only a placeholder, so callers test ok() before looking
// at it. A missing key and an explicit null are reported separately.
QJsonValue JsonReader::required(const QString& key)
{
    if (!ok())
        return {};
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined()) {
        fail(key, QStringLiteral("missing"));
        return {};
    }
    if (value.isNull()) {
        fail(key, QStringLiteral("null"));
        return {};
    }
    return value;
}

QJsonValue JsonReader::optionalValue(const QString& key)
{
    // After an earlier failure the member reads as absent, which makes the optional readers return
    // without touching the stored error.
    if (!ok())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue value = m_object.value(key);
    if (value.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return value;
}

// The 0 returned on failure looks the same as a stored 0; only ok() tells them apart. The other
// required readers follow the same pattern with their own placeholders.
qint64 JsonReader::integer(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return 0;
    if (auto n = jsonInteger(value))
        return *n;
    fail(key, QStringLiteral("not a whole number fitting 64 bits"));
    return 0;
}

double JsonReader::floating(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return 0;
    if (auto d = jsonDouble(value))
        return *d;
    fail(key, QStringLiteral("not a number"));
    return 0;
}

bool JsonReader::boolean(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return false;
    if (value.isBool())
        return value.toBool();
    fail(key, QStringLiteral("not true or false"));
    return false;
}

QString JsonReader::text(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return {};
    if (value.isString())
        return value.toString();
    fail(key, QStringLiteral("not a string"));
    return {};
}

std::optional<QString> JsonReader::optionalText(const QString& key)
{
    const QJsonValue value = optionalValue(key);
    if (value.isUndefined())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    // Optional covers only a missing or null member. One that is present with the wrong kind, such
    // as a number, still fails the whole read.
    fail(key, QStringLiteral("not a string"));
    return std::nullopt;
}

namespace {
// A value that is not a number and a number out of date range both give no value, so the callers
// report either as "not a date".
std::optional<QDateTime> momentOf(const QJsonValue& value)
{
    if (auto seconds = jsonDouble(value))
        return dateFromSecondsSinceReferenceDate(*seconds);
    return std::nullopt;
}
} // namespace

QDateTime JsonReader::moment(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return {};
    if (auto date = momentOf(value))
        return *date;
    fail(key, QStringLiteral("not a date"));
    return {};
}

std::optional<QDateTime> JsonReader::optionalMoment(const QString& key)
{
    const QJsonValue value = optionalValue(key);
    if (value.isUndefined())
        return std::nullopt;
    if (auto date = momentOf(value))
        return date;
    fail(key, QStringLiteral("not a date"));
    return std::nullopt;
}

QUuid JsonReader::uuid(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return {};
    if (value.isString()) {
        // Text that does not parse falls through to the same failure as a value that is not a
        // string.
        if (auto id = parseUuid(value.toString()))
            return *id;
    }
    fail(key, QStringLiteral("not a UUID"));
    return {};
}

QJsonObject JsonReader::object(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return {};
    if (value.isObject())
        return value.toObject();
    fail(key, QStringLiteral("not an object"));
    return {};
}

QJsonArray JsonReader::array(const QString& key)
{
    const QJsonValue value = required(key);
    if (!ok())
        return {};
    if (value.isArray())
        return value.toArray();
    fail(key, QStringLiteral("not an array"));
    return {};
}

// --- documents ---

QByteArray jsonBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray jsonBytes(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

namespace {
// Writes to error only on failure, and accepts a null pointer from callers that do not want the
// message.
std::optional<QJsonDocument> parse(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    return document;
}
} // namespace

// An empty object, "{}", is a success holding no members; no value means that the bytes were not
// JSON or held an array.
std::optional<QJsonObject> parseJsonObject(const QByteArray& bytes, QString* error)
{
    const std::optional<QJsonDocument> document = parse(bytes, error);
    if (!document)
        return std::nullopt;
    if (!document->isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return document->object();
}

std::optional<QJsonArray> parseJsonArray(const QByteArray& bytes, QString* error)
{
    const std::optional<QJsonDocument> document = parse(bytes, error);
    if (!document)
        return std::nullopt;
    // The check is needed because valid JSON may still be of the other kind: "{}" parses but is
    // rejected here, while "[]" gives an empty array.
    if (!document->isArray()) {
        if (error)
            *error = QStringLiteral("not a JSON array");
        return std::nullopt;
    }
    return document->array();
}

} // namespace vorela
