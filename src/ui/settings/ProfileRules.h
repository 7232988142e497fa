#pragma once

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The profile page's rules: which name may be saved and what the profile card says under it.
class ProfileRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)

public:
    // User-perceived characters; the name field cuts what is typed or pasted to this.
    static constexpr int nameLimit = 50;

    explicit ProfileRules(QObject* parent = nullptr);

    int maxNameLength() const { return nameLimit; }

    // A typed name may be saved when something is left once white space is trimmed from both
    // ends.
    Q_INVOKABLE static bool isValidName(const QString& typed);

    // The line under the name on the profile card: the personalisations that are on, joined by
    // " • ". Absent (undefined in QML) without a name or with neither on, so the card shows its
    // own line.
    Q_INVOKABLE static QVariant cardSubtitle(const QString& userName, bool personalizedQuotes, bool greetings);

    // Today's date in the medium style of the default locale ("Mar 10, 2026" in American
    // English), on the program's clock.
    Q_INVOKABLE static QString todayText();
    static QString mediumDate(QDate date, const QLocale& locale);
    // The locale's long date format without the weekday and with the month abbreviated.
    static QString mediumDateFormat(const QLocale& locale);
};

} // namespace vorela
