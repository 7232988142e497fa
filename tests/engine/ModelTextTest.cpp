/*
 * Checks that ModelText turns enumeration cases into display labels and stored names, and that its
 * case lists keep the order and size the views rely on.
 */
#include "engine/ModelText.h"

#include <gtest/gtest.h>

using namespace vorela;

namespace {

TEST(ModelText, LabelsStoredNamesAndCaseListsForTheViews)
{
    ModelText text;
    EXPECT_EQ(text.timerModeLabel(TimerMode::shortBreak), QStringLiteral("SHORT BREAK"));
    EXPECT_EQ(text.soundLabel(SoundOption::bellSoft), QStringLiteral("Bell (Soft)"));
    EXPECT_EQ(text.soundName(SoundOption::bellSoft), QStringLiteral("bellSoft"));
    EXPECT_EQ(text.quoteCategoryName(QuoteCategory::wisdom), QStringLiteral("wisdom"));
    // No sound has the number 9, so the answer is an empty string rather than some other sound's
    // name.
    EXPECT_EQ(text.soundName(static_cast<SoundOption>(9)), QString());

    EXPECT_EQ(ModelText::timerModes(), (QList<TimerMode>{TimerMode::focus, TimerMode::shortBreak, TimerMode::longBreak}));
    EXPECT_EQ(ModelText::sounds().size(), 7);
    EXPECT_EQ(ModelText::sounds().last(), SoundOption::gameShow);
    EXPECT_EQ(ModelText::quoteCategories().size(), 8);
    EXPECT_EQ(ModelText::statsPeriods().first(), StatsPeriod::day);
}

} // namespace
