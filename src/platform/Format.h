#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace vorela {

// The shortest decimal that reads back to the same double, always with a fractional part:
// 25.0, 590.8, 0.1; beyond 2^53 or below 1e-4 in exponent form ("1e+20"). Non-finite values read "nan", "inf", "-inf".
QString formatDouble(double value);

// `decimals` digits after a point, rounded as printf rounds ("66.7" for 200/3 with 1), whatever
// locale the process runs under: a "%.1f" would follow LC_NUMERIC and read "66,7" in German.
// Non-finite values read "nan", "inf", "-inf".
QString formatFixed(double value, int decimals);

// "TRUE"/"FALSE" are not how log lines write flags.
inline QString formatBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A count's unit: the singular for exactly 1, the plural for any other count (0 included).
QString unitFor(qint64 count, const QString& singular, const QString& plural);
// The count and its unit: "1 minute", "0 minutes", "25 minutes".
QString countWithUnit(qint64 count, const QString& singular, const QString& plural);

// Canonical upper-case UUID text: 8-4-4-4-12 hex digits, no braces.
QString uuidString(const QUuid& uuid);
// Accepts exactly the 36-character canonical form, in either case; nothing else.
std::optional<QUuid> parseUuid(const QString& text);

} // namespace vorela
