#include "ProfileRules.h"

#include "platform/Clock.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorela {

ProfileRules::ProfileRules(QObject* parent)
    : QObject(parent)
{
}

bool ProfileRules::isValidName(const QString& typed)
{
    // No length check: the field cuts what is typed, and a longer name stored earlier may be
    // saved again as it is.
    return !typed.trimmed().isEmpty();
}

QVariant ProfileRules::cardSubtitle(const QString& userName, bool personalizedQuotes, bool greetings)
{
    // An invalid QVariant, not an empty string, is what reaches QML as undefined.
    if (userName.isEmpty())
        return {};
    QStringList parts;
    if (personalizedQuotes)
        parts.append(QStringLiteral("Personalized Quotes"));
    if (greetings)
        parts.append(QStringLiteral("Personal Greetings"));
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" \u2022 "));
}

QString ProfileRules::todayText()
{
    return mediumDate(Clock::current().today(), QLocale());
}

QString ProfileRules::mediumDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, mediumDateFormat(locale));
}

QString ProfileRules::mediumDateFormat(const QLocale& locale)
{
    // Qt has no medium format, so one is cut from the long one: "dddd, MMMM d, yyyy" becomes "MMM
    // d, yyyy".
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday with the separator that ties it to the date, before or after it.
    static const QRegularExpression weekday(QStringLiteral("dddd[,،\\s]*|[,،\\s]*dddd"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

} // namespace vorela
