/*
 * Writes numbers, counts and UUIDs as text, and reads UUIDs back strictly. Both number formatters
 * deal with NaN and the infinities first, then let std::to_chars, which ignores the locale, fill a
 * stack buffer.
 */
#include "Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorela {

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Plain decimals between 1e-4 and 2^53, exponent form outside, as users read numbers.
    const double magnitude = std::fabs(value);
    // Zero is named because it would otherwise fall below 1e-4 and get an exponent.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0);
    char buffer[400];
    // Without a precision std::to_chars gives the shortest digits that read back the same. 25
    // comes out as "25" and gets its ".0" below, while 0.00005 becomes "5e-05".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    if (plain && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString formatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buffer[400]; // the widest finite double with a few decimals fits
    // At most 309 digits before the point, 17 after it, the point and a sign make 328 characters.
    // The clamp keeps that bound for any decimals, and a negative count becomes 0.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, 17));
    if (result.ec != std::errc())
        return QStringLiteral("nan");
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

QString uuidString(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text)
{
    // Also keeps at(i) below within the text. The form is checked by hand because
    // QUuid::fromString accepts looser ones, such as braces.
    if (text.size() != 36)
        return std::nullopt;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace) {
            if (c != QLatin1Char('-'))
                return std::nullopt;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                       || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return std::nullopt;
        }
    }
    const QUuid uuid = QUuid::fromString(text);
    // A failed parse also gives the null UUID, so only the text tells it from a genuine all-zero
    // one.
    if (uuid.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return uuid;
}

QString unitFor(qint64 count, const QString& singular, const QString& plural)
{
    return count == 1 ? singular : plural;
}

QString countWithUnit(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + unitFor(count, singular, plural);
}

} // namespace vorela
