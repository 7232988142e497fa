/*
 * Checks the text rules for a profile: which names count as filled in, which subtitle the card
 * shows and how dates read. The first three tests are tables of inputs and expected results for
 * functions that get all they need as arguments. The last one needs the fixture, because today's
 * text depends on the program clock and on the process-wide default locale, which it sets and puts
 * back.
 */
#include "Fixture.h"
#include "ProfileRules.h"

#include <gtest/gtest.h>

using namespace vorela;

namespace {

TEST(ProfileRules, ANameIsValidWhenSomethingIsLeftAfterTrimming)
{
    const QString fifty = QString(50, QLatin1Char('a'));
    // A woman technologist: four code points joined into one character.
    const QString technologist = QStringLiteral("\U0001F469\u200D\U0001F4BB");
    struct Case {
        const char* what;
        QString typed;
        bool valid;
    };
    // The white space row includes a no-break space (U+00A0) and an em space (U+2003), so trimming
    // has to know Unicode's spaces and not just ASCII's.
    const Case cases[] = {
        {"empty", QString(), false},
        {"spaces", QStringLiteral("   "), false},
        {"white space and newlines", QStringLiteral(" \t\n\r\u00A0\u2003 "), false},
        {"a name", QStringLiteral("Ada"), true},
        {"a name in spaces", QStringLiteral("  Ada \n"), true},
        {"one character", QStringLiteral("x"), true},
        {"markup is a name like any other", QStringLiteral("<b>x</b>"), true},
        {"fifty characters", fifty, true},
        {"fifty characters in spaces", QStringLiteral("  ") + fifty + QStringLiteral("  "), true},
        // The field cuts typing at fifty; a longer name stored earlier may be saved as it is.
        {"fifty-one characters", fifty + QLatin1Char('a'), true},
        {"fifty emoji sequences", technologist.repeated(50), true},
        {"fifty-one emoji sequences", technologist.repeated(51), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileRules::isValidName(c.typed), c.valid) << c.what;
}

TEST(ProfileRules, TheCardSubtitleNamesThePersonalisationsThatAreOn)
{
    struct Case {
        const char* name;
        bool quotes;
        bool greetings;
        // An invalid QVariant stands for no subtitle at all, which is not the same as an empty
        // text.
        QVariant subtitle;
    };
    // Without a name there is no subtitle even when both switches are on.
    const Case cases[] = {
        {"", true, true, QVariant()},
        {"", false, false, QVariant()},
        {"Ada", false, false, QVariant()},
        {"Ada", true, false, QStringLiteral("Personalized Quotes")},
        {"Ada", false, true, QStringLiteral("Personal Greetings")},
        {"Ada", true, true, QStringLiteral("Personalized Quotes \u2022 Personal Greetings")},
    };
    for (const Case& c : cases) {
        const QVariant subtitle = ProfileRules::cardSubtitle(QString::fromUtf8(c.name), c.quotes, c.greetings);
        // Validity is compared on its own because an invalid QVariant also converts to an empty
        // string; the text comparison alone would accept "" in its place.
        EXPECT_EQ(subtitle.isValid(), c.subtitle.isValid()) << c.name << c.quotes << c.greetings;
        EXPECT_EQ(subtitle.toString(), c.subtitle.toString()) << c.name << c.quotes << c.greetings;
    }
}

TEST(ProfileRules, TheMediumDateHasNoWeekdayAndAShortMonth)
{
    const QDate date(2026, 3, 10);
    // Order, punctuation and month names come from the locale. The short month isn't always cut:
    // German writes März in full.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "Mar 10, 2026"},
        {"en_GB", "10 Mar 2026"},
        {"de_DE", "10. März 2026"},
        {"fr_FR", "10 mars 2026"},
        {"ja_JP", "2026年3月10日"},
    };
    for (const auto& [locale, text] : cases)
        EXPECT_EQ(ProfileRules::mediumDate(date, QLocale(QString::fromUtf8(locale))), QString::fromUtf8(text)) << locale;
}

class ProfileRulesClock : public vorela::testing::Fixture {};

TEST_F(ProfileRulesClock, TodayIsTheProgramClocksDayInItsZone)
{
    // A default-constructed QLocale takes the current default, so this keeps the one to restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Half an hour before midnight, built in the clock's own zone so that the day doesn't depend
    // on the machine's.
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 30), clock.timeZone()));
    EXPECT_EQ(ProfileRules::todayText(), QStringLiteral("Mar 10, 2026"));
    // Past local midnight it is the new day, though UTC is still on the old one.
    clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 30), clock.timeZone()));
    EXPECT_EQ(ProfileRules::todayText(), QStringLiteral("Mar 11, 2026"));
    // The default locale is shared by the whole process; left changed, it would leak into later
    // tests. The expectations above don't return early, so this line is reached even when they
    // fail.
    QLocale::setDefault(before);
}

} // namespace
