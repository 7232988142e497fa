/*
 * Checks what the typed readers of preferences make of a store that holds nothing, a fitting value
 * or something else. The tests put one value after another under the same key and compare what
 * comes back. A value of the wrong kind counts as no value, so the caller gets its default or an
 * empty optional; the one conversion expected here is from a double that holds a whole number.
 */
#include "Fixture.h"
#include "model/StoredPreference.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vorela;
using Value = UserDefaults::Value;

namespace {

// Writing goes through the fixture's defaults, while the readers are given just the key and have
// to reach the same store on their own.
class StoredPreferenceTest : public vorela::testing::Fixture {
protected:
    // The old value is removed first, so nullopt leaves the key without a value and nothing
    // remains from the case before.
    void store(const std::optional<Value>& value)
    {
        defaults.removeObject(key);
        if (value)
            defaults.set(key, *value);
    }

    const QString key = QStringLiteral("k");
};

TEST_F(StoredPreferenceTest, AFlagIsOnlyAStoredFlag)
{
    // Each value is read with both defaults. Results that differ show that the value was ignored:
    // the text YES gives true and then false, while a stored false gives false both times.
    const struct {
        std::optional<Value> stored;
        bool whenTrueByDefault;
        bool whenFalseByDefault;
    } cases[] = {
        {std::nullopt, true, false},
        {Value(false), false, false},
        {Value(true), true, true},
        {Value(QStringLiteral("YES")), true, false},
        {Value(QStringLiteral("false")), true, false},
        {Value(qint64(0)), true, false},
        {Value(1.0), true, false},
    };
    for (const auto& c : cases) {
        store(c.stored);
        EXPECT_EQ(storedFlag(key, true), c.whenTrueByDefault);
        EXPECT_EQ(storedFlag(key, false), c.whenFalseByDefault);
    }
}

TEST_F(StoredPreferenceTest, AWholeNumberIsAnIntegerOrADoubleThatHoldsOneExactly)
{
    // 1e300 is whole but doesn't fit 64 bits. The largest qint64 comes back unchanged only if it
    // isn't passed through a double, which would round it up.
    const struct {
        std::optional<Value> stored;
        std::optional<qint64> read;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {Value(qint64(85)), 85},
        {Value(qint64(-4)), -4},
        {Value(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max()},
        {Value(7.0), 7},
        {Value(7.5), std::nullopt},
        {Value(1e300), std::nullopt},
        {Value(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {Value(QStringLiteral("85")), std::nullopt},
        {Value(true), std::nullopt},
    };
    for (const auto& c : cases) {
        store(c.stored);
        EXPECT_EQ(storedWholeNumber(key), c.read);
        EXPECT_EQ(storedWholeNumber(key, 70), c.read.value_or(70));
    }
}

TEST_F(StoredPreferenceTest, ANameIsAStoredTextNamingACaseExactly)
{
    // sparkle is the fallback, so it marks a refused value. Letter case and hyphens count:
    // BellSoft and bell-soft don't name bellSoft.
    const struct {
        std::optional<Value> stored;
        SoundOption read;
    } cases[] = {
        {std::nullopt, SoundOption::sparkle},
        {Value(QStringLiteral("bellSoft")), SoundOption::bellSoft},
        {Value(QStringLiteral("BellSoft")), SoundOption::sparkle},
        {Value(QStringLiteral("bell-soft")), SoundOption::sparkle},
        {Value(qint64(2)), SoundOption::sparkle},
        {Value(QStringList{QStringLiteral("chime")}), SoundOption::sparkle},
    };
    for (const auto& c : cases) {
        store(c.stored);
        EXPECT_EQ(storedChoice(key, SoundOption::sparkle), c.read);
    }
}

TEST_F(StoredPreferenceTest, AListOfNamesKeepsOrderAndRepeatsAndDropsUnknownNames)
{
    store(std::nullopt);
    EXPECT_FALSE(storedChoices<QuoteCategory>(key).has_value());
    store(Value(QStringLiteral("focus"))); // a text is no list
    EXPECT_FALSE(storedChoices<QuoteCategory>(key).has_value());
    store(Value(QStringList{}));
    // A stored empty list is a value of its own, which the caller can tell from nothing stored.
    EXPECT_EQ(storedChoices<QuoteCategory>(key), QList<QuoteCategory>{});
    store(Value(QStringList{QStringLiteral("wisdom"), QStringLiteral("bogus"), QStringLiteral("focus"),
                            QStringLiteral("wisdom")}));
    EXPECT_EQ(storedChoices<QuoteCategory>(key),
              (QList<QuoteCategory>{QuoteCategory::wisdom, QuoteCategory::focus, QuoteCategory::wisdom}));
}

} // namespace
