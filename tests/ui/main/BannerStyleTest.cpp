/*
 * Checks which symbol and colour each kind of notification banner gets, and which records count as
 * a banner at all. The table drives one parameterised test; two plain tests cover a value outside
 * the enumeration and the record with a null id.
 */
#include "BannerStyle.h"
#include "DesignTokens.h"
#include "Symbols.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vorela;

namespace {

struct StyleCase {
    NotificationBannerType type;
    const char* symbol;
    QColor color;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing parameter,
// which would otherwise be printed as raw bytes.
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << storedName(c.type).toStdString();
}

class BannerStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BannerStyleTest, GivesEachTypeItsSymbolAndColour)
{
    const QString symbol = BannerStyle::symbol(GetParam().type);
    EXPECT_EQ(symbol, QString::fromUtf8(GetParam().symbol));
    // A misspelt name in both the table and the style would pass the comparison above, but it
    // would be drawn as the fallback glyph.
    EXPECT_TRUE(kit::isKnownSymbol(symbol)) << GetParam().symbol;
    // QColor compares its stored 16-bit channels, so a colour rounded to 8 bits differs: 0.3
    // becomes 77 of 255, about 0.302.
    EXPECT_EQ(BannerStyle::color(GetParam().type), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Types, BannerStyleTest,
    ::testing::Values(
        StyleCase{NotificationBannerType::sessionComplete, "checkmark.circle.fill", QColor::fromRgbF(0.2f, 0.8f, 0.3f)},
        StyleCase{NotificationBannerType::achievementUnlocked, "trophy.fill", QColor::fromRgbF(1.0f, 0.6f, 0.0f)},
        StyleCase{NotificationBannerType::milestone, "target", QColor::fromRgbF(0.2f, 0.7f, 1.0f)},
        StyleCase{NotificationBannerType::streakReminder, "flame.fill", QColor::fromRgbF(0.6f, 0.4f, 0.9f)},
        StyleCase{NotificationBannerType::encouragement, "hand.thumbsup.fill", QColor::fromRgbF(0.9f, 0.5f, 0.7f)}));

TEST(BannerStyle, ANumberThatIsNoTypeGetsTheSessionLook)
{
    const auto stray = NotificationBannerType(17);
    EXPECT_EQ(BannerStyle::symbol(stray), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(BannerStyle::color(stray), DesignTokens::accentGreen());
}

TEST(BannerStyle, TheServicesEmptyRecordIsNoBanner)
{
    NotificationBanner none;
    none.id = QUuid();
    EXPECT_FALSE(BannerStyle::isBanner(none));
    // The second record has an invalid date and is still a banner, so a missing time must not be
    // taken for the empty record.
    EXPECT_TRUE(BannerStyle::isBanner(NotificationBanner::make(NotificationBannerType::milestone, QStringLiteral("t"),
                                                               QStringLiteral("m"), QDateTime())));
}

} // namespace
