/*
 * Pins down the kit's small text, number and list helpers with tables of inputs and expected
 * results. A loop hands the rows to the helper under test, and the tests keep no state between
 * them, so they can run in any order. Text sits in the tables as UTF-8 literals and becomes a
 * QString in the loop, which lets rows hold accents, joined emoji and control characters. The
 * checks are EXPECT macros, so one failing row does not hide the rows after it, and the text
 * streamed in the loops tells which row failed.
 */
#include "KitRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace vorela::kit;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// Two or more words give the first character of the first two; a single word gives its first two
// characters, or one if it has no more. Blank input gives "?". Upper-casing comes after the
// characters are picked and may lengthen the result: "ßo" picks ß and o, and ß becomes SS, hence
// "SSO".
TEST(KitInitials, FollowTheWordRule)
{
    const TextCase cases[] = {
        {"alpha beta", "AB"},
        {"alpha beta gamma", "AB"},
        {"alpha", "AL"},
        {"x", "X"},
        {"", "?"},
        {"   ", "?"},
        {"\t \n", "?"},
        {"alpha  beta", "AB"},
        {"alpha\tbeta", "AB"},
        {"  alpha beta  ", "AB"},
        {"alpha\u00a0beta", "AB"},     // no-break space separates words
        {"alpha\nbeta", "AL"},         // a line break inside the name does not
        {"\u00e9mile zola", "\u00c9Z"}, // accented letters count as one
        {"e\u0301mile", "E\u0301M"},    // a letter with a combining accent is one character
        {"stra\u00dfe", "ST"},
        {"\u00df", "SS"},              // full upper-case mapping
        {"\u00dfo", "SSO"},
        {"\U0001F44D\U0001F3FD thumbs", "\U0001F44D\U0001F3FDT"}, // emoji with a modifier
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(initials(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << "name: " << c.input;
    }
}

struct GraphemeCase {
    const char* text;
    int count;
};

TEST(KitGraphemes, CountUserPerceivedCharacters)
{
    // Counts follow grapheme clusters, not code points or UTF-16 units. The joined family is five
    // code points (three people and two joiners) yet counts as 1, while four regional indicators
    // pair up into two flags. A carriage return followed by a line feed is one cluster too.
    const GraphemeCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"e\u0301", 1},                                     // combining accent
        {"\U0001F44D\U0001F3FD", 1},                         // modifier
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // joined family
        {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 2},    // two flags
        {"\r\n", 1},
        {"a\U0001F600b", 3},
    };
    for (const GraphemeCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(graphemeCount(text), c.count) << "text: " << c.text;
    }
    // JavaScript's length would say 4 for the joined family's first two people alone.
    EXPECT_GT(QString::fromUtf8("\U0001F468\u200D\U0001F469").size(), 1);
}

struct PrefixCase {
    const char* text;
    int count;
    const char* expected;
};

TEST(KitGraphemes, PrefixNeverSplitsACharacter)
{
    const PrefixCase cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"", 2, ""},
        {"ae\u0301b", 2, "ae\u0301"},
        {"\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD", 1, "\U0001F44D\U0001F3FD"},
        {"x\U0001F468\u200D\U0001F469\u200D\U0001F467y", 2, "x\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    };
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(graphemePrefix(QString::fromUtf8(c.text), c.count), QString::fromUtf8(c.expected))
            << "text: " << c.text << " count: " << c.count;
    }
}

// Near means strictly more than nine tenths: 45 of 50 is exactly 0.9 and does not count, 46 does.
// The rows near INT_MAX fix the exact boundary, as nine tenths of 2147483647 is 1932735282.3.
// Multiplying either number by nine or ten in a 32-bit int would overflow there. With a limit of
// 0, a count of 1 is already near but 0 is not.
TEST(KitCounter, TurnsPastNineTenthsInWholeNumbers)
{
    const struct {
        int count;
        int limit;
        bool near;
    } cases[] = {
        {45, 50, false}, {46, 50, true}, {50, 50, true}, {60, 50, true},
        {9, 10, false},  {10, 10, true}, {0, 0, false},  {1, 0, true},
        {0, 1, false},   {1, 1, true},
        {INT_MAX, INT_MAX, true}, {0, INT_MAX, false},
        {1932735282, INT_MAX, false}, {1932735283, INT_MAX, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(counterNearLimit(c.count, c.limit), c.near) << c.count << "/" << c.limit;
}

// The title is searched for a word without regard to case, and the order of the searches matters
// when several match: focus, then short, then long. "Belonging" gets the long-break list because
// it contains "long". A title with none of the three falls back to 5, 10, 15 and 20.
TEST(KitQuickPresets, ChosenByTitle)
{
    const struct {
        const char* title;
        QList<int> presets;
    } cases[] = {
        {"Focus Duration", {15, 25, 30, 45}},
        {"Short Break", {3, 5, 10, 15}},
        {"Long Break", {10, 15, 20, 30}},
        {"Something Else", {5, 10, 15, 20}},
        {"", {5, 10, 15, 20}},
        {"FOCUS", {15, 25, 30, 45}},
        {"unfocused", {15, 25, 30, 45}},       // anywhere in the title
        {"short focus", {15, 25, 30, 45}},     // focus wins over short
        {"long short", {3, 5, 10, 15}},        // short wins over long
        {"Belonging", {10, 15, 20, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quickPresets(QString::fromUtf8(c.title)), c.presets) << c.title;
}

// The percentage drops the fraction, and the symbol follows that whole number rather than the raw
// volume: 30.99 shows 30 and keeps the symbol for 1 to 30, and the next symbol starts at 31. The
// next step comes at 71. NaN and both infinities read as 0, while a finite negative volume keeps
// its number and gets the muted symbol.
TEST(KitVolume, PercentAndSymbolFollowTheWholeNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double volume;
        int percent;
        const char* symbol;
    } cases[] = {
        {0, 0, "speaker.slash.fill"},
        {0.5, 0, "speaker.slash.fill"},
        {0.99, 0, "speaker.slash.fill"},
        {1, 1, "speaker.fill"},
        {30.5, 30, "speaker.fill"},
        {30.99, 30, "speaker.fill"},
        {31, 31, "speaker.wave.1.fill"},
        {70.9, 70, "speaker.wave.1.fill"},
        {71, 71, "speaker.wave.3.fill"},
        {100, 100, "speaker.wave.3.fill"},
        {nan, 0, "speaker.slash.fill"},
        {inf, 0, "speaker.slash.fill"},
        {-inf, 0, "speaker.slash.fill"},
        {-3, -3, "speaker.slash.fill"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(volumePercent(c.volume), c.percent) << c.volume;
        EXPECT_EQ(volumeSymbol(c.volume), QString::fromUtf8(c.symbol)) << c.volume;
    }
}

// The volume is x / width · 100, held between 0 and 100, so 61 on 200 gives 30.5. The fraction has
// to survive here because dropping it is left to volumePercent. A width of zero or less gives 0
// instead of a division, and so does a NaN position.
TEST(KitVolume, PositionIsClampedAndNotRounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x;
        double width;
        double volume;
    } cases[] = {
        {0, 200, 0},     {200, 200, 100}, {250, 200, 100}, {-40, 200, 0},
        {61, 200, 30.5}, {1, 300, 100.0 / 300.0}, // a third of a per cent, kept
        {50, 0, 0},      {50, -10, 0},    {nan, 200, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(volumeFromPosition(c.x, c.width), c.volume) << c.x << " on " << c.width;
}

// A category that is absent goes to the end; one that is present loses all its copies, and the
// remaining entries keep their order. Removing only the first copy would leave the category
// selected after a click meant to clear it.
TEST(KitSelection, ToggleAppendsOrRemovesEveryCopy)
{
    // Stores each name as a QString, the type the loop passes as the category, so that like values
    // are compared.
    const auto list = [](std::initializer_list<const char*> names) {
        QVariantList out;
        for (const char* name : names)
            out.append(QString::fromUtf8(name));
        return out;
    };
    const struct {
        QVariantList before;
        const char* category;
        QVariantList after;
    } cases[] = {
        {list({"focus", "wisdom"}), "motivation", list({"focus", "wisdom", "motivation"})},
        {list({"motivation", "focus", "motivation"}), "motivation", list({"focus"})},
        {list({"focus"}), "focus", list({})},
        {list({}), "focus", list({"focus"})},
        {list({"wisdom", "focus"}), "wisdom", list({"focus"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toggledSelection(c.before, QString::fromUtf8(c.category)), c.after)
            << c.category;
    }
    // Enumeration values arrive as numbers; equal numbers are the same category.
    EXPECT_EQ(toggledSelection({1, 2, 1}, 1), QVariantList({2}));
}

} // namespace
