/*
 * Checks the figures shown with the statistics: the completion rate as text, and the unlocked
 * share of the achievements as fraction, percentage and label. The rules are tested as plain
 * functions over tables of values. AchievementTally is then tested as the live counterpart, which
 * reads its counts from a model, follows that model's changes and signals when the counts differ.
 * Its tests edit one list and set it on the model again, so each step builds on the state left by
 * the one before.
 */
#include "StatsSettingsRules.h"
#include "engine/AchievementListModel.h"

#include "CommaDecimalLocale.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorela;

namespace {

TEST(StatsSettingsRules, CompletionShowsOneDecimalAndNothingUndefined)
{
    // Rounding is to one decimal, so 99.96 already reads as 100.0%. NaN and both infinities, which
    // a division by zero can give, read as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "0.0%"},
        {100, "100.0%"},
        {200.0 / 3.0, "66.7%"},
        {100.0 / 3.0, "33.3%"},
        {6.25, "6.2%"}, // an exact tie goes to the even digit
        {6.35, "6.3%"}, // 6.35 is a little less in binary
        {99.96, "100.0%"},
        {std::nan(""), "0.0%"},
        {std::numeric_limits<double>::infinity(), "0.0%"},
        {-std::numeric_limits<double>::infinity(), "0.0%"},
    };
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(StatsSettingsRules::completionText(rate), QString::fromUtf8(text)) << rate;
}

TEST(StatsSettingsRules, CompletionReadsWithAPointUnderAGermanLocale)
{
    const vorela::testing::CommaDecimalLocale german;
    // Without such a locale the expectations would pass without proving anything, so the test is
    // reported as skipped.
    if (!german.available())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Formatting that follows the locale would give "66,7%" here.
    EXPECT_EQ(StatsSettingsRules::completionText(200.0 / 3.0), QStringLiteral("66.7%"));
    EXPECT_EQ(StatsSettingsRules::completionText(0), QStringLiteral("0.0%"));
}

TEST(StatsSettingsRules, AchievementFiguresFollowTheCounts)
{
    struct Case {
        int unlocked;
        int total;
        double fraction;
        int percent;
        const char* subtitle;
    };
    // A total of zero gives a fraction of 0 instead of dividing 0 by 0. Percentages are cut, not
    // rounded: 7 of 8 is 87.5 and shows as 87.
    const Case cases[] = {
        {0, 0, 0.0, 0, "0/0 unlocked"},
        {0, 8, 0.0, 0, "0/8 unlocked"},
        {1, 8, 0.125, 12, "1/8 unlocked"}, // 12.5 toward zero
        {7, 8, 0.875, 87, "7/8 unlocked"},
        {8, 8, 1.0, 100, "8/8 unlocked"},
        {3, 9, 1.0 / 3.0, 33, "3/9 unlocked"},
        // Divided first, then multiplied, in floating point: 0.29 * 100 falls just short of 29.
        {29, 100, 0.29, 28, "29/100 unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitle);
        EXPECT_DOUBLE_EQ(StatsSettingsRules::unlockedFraction(c.unlocked, c.total), c.fraction);
        EXPECT_EQ(StatsSettingsRules::completedPercent(c.unlocked, c.total), c.percent);
        EXPECT_EQ(StatsSettingsRules::unlockedText(c.unlocked, c.total), QString::fromUtf8(c.subtitle));
    }
}

// Each call creates a new id, so two achievements with the same title are still different rows.
Achievement achievement(const char* title, bool unlocked)
{
    Achievement a;
    a.id = QUuid::createUuid();
    a.title = QString::fromUtf8(title);
    a.icon = QStringLiteral("\U0001F3AF");
    a.target = 1;
    a.unlocked = unlocked;
    return a;
}

TEST(AchievementTally, CountsTheUnlockedRowsAndFollowsEveryChangeOfTheModel)
{
    // Declared before the tally, so it is still alive when the tally is destroyed.
    AchievementListModel model;
    AchievementTally tally;
    QSignalSpy changed(&tally, &AchievementTally::countsChanged);
    EXPECT_EQ(tally.count(), 0);

    QList<Achievement> list;
    for (int i = 0; i < 10; ++i)
        list.append(achievement(QByteArray("A").append(char('a' + i)).constData(), i < 2));
    model.setList(list);
    // The model is already filled, so the tally must count the existing rows when it is attached
    // and not wait for a change.
    tally.setModel(&model);
    EXPECT_EQ(tally.count(), 10);
    EXPECT_EQ(tally.unlockedCount(), 2);
    EXPECT_DOUBLE_EQ(tally.fraction(), 0.2);
    EXPECT_EQ(tally.percent(), 20);
    EXPECT_EQ(tally.unlockedText(), QStringLiteral("2/10 unlocked"));

    // One achievement unlocks in place.
    changed.clear();
    // Only rows 0 and 1 began unlocked, so row 5 takes the count from 2 to 3. Setting the whole
    // list again must still announce that just once.
    list[5].unlocked = true;
    model.setList(list);
    EXPECT_EQ(tally.unlockedCount(), 3);
    EXPECT_EQ(changed.count(), 1);

    // Rows come and go.
    list.removeFirst();
    // The removed first row was an unlocked one, so both counts fall: from 10 and 3 to 9 and 2.
    model.setList(list);
    EXPECT_EQ(tally.count(), 9);
    EXPECT_EQ(tally.unlockedCount(), 2);
    list.append(achievement("Zz", true));
    model.setList(list);
    EXPECT_EQ(tally.count(), 10);
    EXPECT_EQ(tally.unlockedCount(), 3);

    // A change that leaves the counts as they were is not announced.
    changed.clear();
    // The model's content does change, but the tally stays at 10 and 3.
    list[0].title = QStringLiteral("Renamed");
    model.setList(list);
    EXPECT_EQ(changed.count(), 0);
}

TEST(AchievementTally, WithoutAModelOrAfterItIsGoneEverythingIsZero)
{
    AchievementTally tally;
    EXPECT_EQ(tally.unlockedCount(), 0);
    EXPECT_EQ(tally.percent(), 0);
    EXPECT_EQ(tally.fraction(), 0.0);
    {
        // Lives only to the end of this block, while the tally still points at it.
        AchievementListModel model;
        model.setList({achievement("A", true)});
        tally.setModel(&model);
        EXPECT_EQ(tally.unlockedCount(), 1);
    }
    // The tally must let go of a destroyed model by itself; nothing here called setModel(nullptr),
    // and a kept pointer would dangle.
    EXPECT_EQ(tally.model(), nullptr);
    EXPECT_EQ(tally.count(), 0);
    EXPECT_EQ(tally.unlockedCount(), 0);

    AchievementListModel other;
    other.setList({achievement("B", false), achievement("C", true)});
    // Losing its model doesn't use the tally up: it can be given another.
    tally.setModel(&other);
    EXPECT_EQ(tally.unlockedText(), QStringLiteral("1/2 unlocked"));
    tally.setModel(nullptr);
    EXPECT_EQ(tally.unlockedText(), QStringLiteral("0/0 unlocked"));
}

} // namespace
