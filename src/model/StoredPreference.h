#pragma once

// One rule for reading a stored preference of each kind, shared by every manager that reads
// the user-defaults store (UserDefaults::standard()):
// - a missing key gives the default;
// - only a value stored as that kind counts; a value of any other kind gives the default too
//   (the text "YES" is no flag, the flag true is no number);
// - a whole number is a stored integer, or a stored double that holds one exactly (exactInteger:
//   7.0 counts, 7.5 and 1e300 do not).
// A name is a stored text naming a case of the enumeration (its stored name, exactly); a list of
// names is a stored list of texts, where names that match no case are dropped. Texts, dates and
// data follow the same rule through UserDefaults' own getters (stringForKey, dateForKey,
// dataForKey), which answer only for a value of their kind.

#include "model/Enums.h"
#include "platform/UserDefaults.h"

#include <QList>
#include <QString>

#include <optional>

namespace vorela {

bool storedFlag(const QString& key, bool fallback);

std::optional<qint64> storedWholeNumber(const QString& key);
inline qint64 storedWholeNumber(const QString& key, qint64 fallback)
{
    return storedWholeNumber(key).value_or(fallback);
}

template <ModelEnum E>
std::optional<E> storedChoice(const QString& key)
{
    const std::optional<QString> name = UserDefaults::standard().stringForKey(key);
    return name ? fromStoredName<E>(*name) : std::nullopt;
}

template <ModelEnum E>
E storedChoice(const QString& key, E fallback)
{
    return storedChoice<E>(key).value_or(fallback);
}

// No value when the key is missing or holds no list of texts; a stored empty list is empty.
template <ModelEnum E>
std::optional<QList<E>> storedChoices(const QString& key)
{
    const std::optional<QStringList> names = UserDefaults::standard().stringArrayForKey(key);
    if (!names)
        return std::nullopt;
    QList<E> values;
    for (const QString& name : *names) {
        if (const std::optional<E> value = fromStoredName<E>(name))
            values.append(*value);
    }
    return values;
}

} // namespace vorela
