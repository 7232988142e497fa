/*
 * Reads flags and whole numbers from the user defaults by testing which type the stored value
 * holds, without converting between kinds.
 */
#include "model/StoredPreference.h"

#include "model/Json.h"

#include <variant>

namespace vorela {

bool storedFlag(const QString& key, bool fallback)
{
    const std::optional<UserDefaults::Value> value = UserDefaults::standard().objectForKey(key);
    const bool* flag = value ? std::get_if<bool>(&*value) : nullptr;
    return flag ? *flag : fallback;
}

std::optional<qint64> storedWholeNumber(const QString& key)
{
    const std::optional<UserDefaults::Value> value = UserDefaults::standard().objectForKey(key);
    if (!value)
        return std::nullopt;
    // Tested before double so that large integers stay exact: 9007199254740993 would not survive a
    // double.
    if (const qint64* integer = std::get_if<qint64>(&*value))
        return *integer;
    if (const double* number = std::get_if<double>(&*value))
        return exactInteger(*number);
    return std::nullopt;
}

} // namespace vorela
