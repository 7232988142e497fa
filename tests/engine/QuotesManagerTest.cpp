/*
 * Drives QuotesManager with a controlled clock, scheduler and settings store, and checks which
 * quote it shows, when it moves on and what it writes back. A test fills the store and the list of
 * draws first and then calls make(), because the manager reads its settings and makes its first
 * pick while it is being built. After that the test moves time or calls updateQuote, and reads the
 * result from the store through shownIndex and shownCategory. Advancing the scheduler fires the
 * rotation timer, while advancing the clock alone just makes the last update older.
 */
#include "Fixture.h"
#include "engine/QuoteTable.h"
#include "engine/QuotesManager.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace vorela;

namespace {

const QDateTime start = QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc());

// Replaces the random choice of a category by a scripted one and reads positions back from the
// store, so a test can name the exact quote it expects.
class QuotesManagerTest : public vorela::testing::Fixture {
protected:
    QuotesManagerTest()
        : Fixture(start, QTimeZone::utc())
    {
    }

    // Draws come from this list in turn (each taken modulo the count); counts are recorded.
    QList<qsizetype> draws{0};
    // Holds the number of choices offered at each draw. A pick made without drawing leaves no
    // entry here.
    QList<qsizetype> drawCounts;
    int drawn = 0;

    // The chooser given to the manager captures this fixture, so the manager must be gone before
    // the fixture is. The tests ensure that by holding it in a local variable.
    std::unique_ptr<QuotesManager> make()
    {
        return std::make_unique<QuotesManager>([this](qsizetype count) {
            drawCounts.append(count);
            // The first modulo starts the script again when it runs out, the second keeps the
            // result below count: with draws {0, 1, 2} and three choices the fourth draw gives 0
            // again. The list must not be empty, or the first modulo divides by zero.
            return draws.at(drawn++ % draws.size()) % count;
        });
    }

    // The position on show, as the manager keeps it in the store after every pick.
    qint64 shownIndex() const { return defaults.integerForKey(QuotesManager::quotesKey); }
    // A missing name and an unknown one both end as motivation, since neither turns into a
    // category.
    QuoteCategory shownCategory() const
    {
        return quoteCategoryFromStoredName(defaults.stringForKey(QuotesManager::categoryKey).value_or(QString()))
            .value_or(QuoteCategory::motivation);
    }

    // A stored position: the category and index that the next run starts from.
    void storePosition(QuoteCategory category, qint64 index, double secondsAgo)
    {
        defaults.setInteger(QuotesManager::quotesKey, index);
        defaults.setString(QuotesManager::categoryKey, storedName(category));
        // The date is set back from the current clock, so whether the position counts as old
        // depends on secondsAgo compared with the refresh period, 300 seconds when none is stored.
        defaults.setDate(QuotesManager::lastUpdateKey, clock.now().addMSecs(qint64(-secondsAgo * 1000)));
    }
};

TEST_F(QuotesManagerTest, TableHasFifteenQuotesPerCategoryWithTheNameOnlyInTheLastFive)
{
    for (QuoteCategory category : allCases<QuoteCategory>()) {
        const QStringList& quotes = quotesFor(category);
        ASSERT_EQ(quotes.size(), 15) << storedName(category).toStdString();
        for (int i = 0; i < quotes.size(); ++i) {
            const QString& quote = quotes.at(i);
            SCOPED_TRACE(quote.toStdString());
            if (i < 10) {
                EXPECT_FALSE(quote.contains(QStringLiteral("{name}")));
                continue;
            }
            // The placeholder may occur once, between a comma with a space and a full stop. That
            // is what lets a name or "friend" be put in without touching the punctuation; the 6
            // below is the length of "{name}".
            EXPECT_EQ(quote.count(QStringLiteral("{name}")), 1);
            const qsizetype at = quote.indexOf(QStringLiteral("{name}"));
            EXPECT_EQ(quote.mid(at - 2, 2), QStringLiteral(", "));
            EXPECT_EQ(quote.mid(at + 6, 1), QStringLiteral("."));
        }
    }
    EXPECT_EQ(quotesFor(QuoteCategory::focus).at(10), QStringLiteral("Stay present, {name}. The power is in the now."));
    // Some texts are shared between categories on purpose of the table, so a quote's text alone
    // does not tell which category it came from. The tests therefore read the category from the
    // store.
    EXPECT_EQ(quotesFor(QuoteCategory::productivity).at(4), quotesFor(QuoteCategory::motivation).at(0));
    EXPECT_EQ(quotesFor(QuoteCategory::creativity).at(4), quotesFor(QuoteCategory::productivity).at(0));
    EXPECT_EQ(quotesFor(QuoteCategory::leadership).at(0), quotesFor(QuoteCategory::productivity).at(0));
}

TEST_F(QuotesManagerTest, FreshStoreShowsAQuoteAtOnceAndSavesThePosition)
{
    draws = {1}; // focus of the default selection motivation, focus, productivity
    auto quotes = make();
    // One draw among three choices: the first pick chooses a category by chance, while the index
    // inside that category starts at 0.
    EXPECT_EQ(drawCounts, QList<qsizetype>{3});
    EXPECT_EQ(shownCategory(), QuoteCategory::focus);
    EXPECT_EQ(quotes->currentQuote(), QStringLiteral("Where focus goes, energy flows."));
    EXPECT_EQ(defaults.integerForKey(QuotesManager::quotesKey), 0);
    EXPECT_EQ(defaults.stringForKey(QuotesManager::categoryKey), QStringLiteral("focus"));
    EXPECT_EQ(defaults.dateForKey(QuotesManager::lastUpdateKey), clock.now());
    scheduler.advance(quotes->quoteInterval()); // the rotation runs from the start
    EXPECT_EQ(shownIndex(), 1);
}

// The manager starts with what the settings screen shows and stores.
TEST_F(QuotesManagerTest, StartsWithTheStoredRefreshIntervalAndPersonalisation)
{
    struct Case {
        std::optional<UserDefaults::Value> interval;
        double seconds;
    };
    const Case cases[] = {
        {std::nullopt, 300},
        {UserDefaults::Value(qint64(10)), 600},
        {UserDefaults::Value(qint64(60)), 3600},
        {UserDefaults::Value(QStringLiteral("10")), 300},
        {UserDefaults::Value(7.5), 300},
        {UserDefaults::Value(qint64(0)), 300},
        {UserDefaults::Value(qint64(-4)), 300},
        {UserDefaults::Value(12.0), 720},
        {UserDefaults::Value(true), 300},
        // From 1e15 minutes on, minutes x 60 is no longer exact.
        {UserDefaults::Value(qint64(999'999'999'999'999)), 999'999'999'999'999 * 60.0},
        {UserDefaults::Value(qint64(1'000'000'000'000'000)), 300},
        {UserDefaults::Value(1e15), 300},
    };
    for (const Case& c : cases) {
        // The store outlives the managers built in this loop, so the key has to be removed before
        // the row without a stored value, and before each other row, to rule out a leftover from
        // the one before.
        defaults.removeObject(QStringLiteral("quoteRefreshInterval"));
        if (c.interval)
            defaults.set(QStringLiteral("quoteRefreshInterval"), *c.interval);
        // A new manager is needed for every row because the interval is taken from the store at
        // construction. Stored minutes become seconds, so 10 gives 600 and the whole double 12.0
        // gives 720; text, flags, fractions, zero and negative numbers fall back to 300.
        auto quotes = make();
        EXPECT_EQ(quotes->quoteInterval(), c.seconds);
        EXPECT_FALSE(quotes->usePersonalization());
    }
    defaults.setBool(QStringLiteral("enablePersonalizedQuotes"), true);
    EXPECT_TRUE(make()->usePersonalization());
    defaults.setString(QStringLiteral("enablePersonalizedQuotes"), QStringLiteral("YES")); // no flag
    EXPECT_FALSE(make()->usePersonalization());
}

TEST_F(QuotesManagerTest, RotatesOnTheStoredPeriodAndOnANewOneAfterTheQuotesPageSetsIt)
{
    // With a single category selected each draw gives the same answer, so the index is the only
    // part of the position that can change.
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("wisdom")});
    auto quotes = make();
    ASSERT_EQ(shownIndex(), 0);
    scheduler.advance(299);
    EXPECT_EQ(shownIndex(), 0);
    scheduler.advance(1);
    EXPECT_EQ(shownIndex(), 1);
    EXPECT_EQ(quotes->currentQuote(), quotesFor(QuoteCategory::wisdom).at(1));

    scheduler.advance(100);
    // The new period counts from startTimer, not from the last rotation. The 100 seconds already
    // gone are dropped, and the old timer, due 200 seconds later, no longer fires: the index still
    // is 1 after 599 seconds and becomes 2 at 600.
    quotes->setQuoteInterval(600);
    quotes->startTimer();
    scheduler.advance(599);
    EXPECT_EQ(shownIndex(), 1);
    scheduler.advance(1);
    EXPECT_EQ(shownIndex(), 2);
}

TEST_F(QuotesManagerTest, PeriodOfNothingDoesNotSpin)
{
    auto quotes = make();
    // A period of 0 is stretched to a minimum of 60 seconds for the timer. Without a lower limit
    // the timer would be due again at once and advancing the scheduler might not end.
    quotes->setQuoteInterval(0);
    quotes->startTimer();
    scheduler.advance(59);
    EXPECT_EQ(shownIndex(), 0);
    scheduler.advance(1);
    EXPECT_EQ(shownIndex(), 1);
}

TEST_F(QuotesManagerTest, SelectionDecidesTheCategory)
{
    struct Case {
        std::optional<QStringList> stored;
        QList<qsizetype> draws;
        QList<QuoteCategory> expected;
    };
    const Case cases[] = {
        // Nothing stored: the default three.
        {std::nullopt, {2}, {QuoteCategory::productivity}},
        // An empty list, or one of unknown names only: motivation, without a draw.
        {QStringList{}, {0}, {QuoteCategory::motivation}},
        {QStringList{QStringLiteral("Focus"), QStringLiteral("nope")}, {0}, {QuoteCategory::motivation}},
        // Repetitions stay: focus fills two of three places, so it comes twice as often.
        {QStringList{QStringLiteral("focus"), QStringLiteral("unknown"), QStringLiteral("focus"),
                     QStringLiteral("wellness")},
         {0, 1, 2},
         {QuoteCategory::focus, QuoteCategory::focus, QuoteCategory::wellness}},
    };
    for (const Case& c : cases) {
        defaults.removeObject(QStringLiteral("selectedQuoteCategories"));
        if (c.stored)
            defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), *c.stored);
        draws = c.draws;
        // The draw counter runs on across managers, so it goes back to 0 to make each row start at
        // its first scripted draw.
        drawn = 0;
        auto quotes = make();
        QList<QuoteCategory> got{shownCategory()};
        // The loop starts at 1 because building the manager has already made the first pick. In
        // the last row the unknown name is dropped first, leaving focus, focus, wellness for the
        // draws 0, 1 and 2.
        for (int i = 1; i < c.expected.size(); ++i) {
            quotes->updateQuote(true);
            got.append(shownCategory());
        }
        EXPECT_EQ(got, c.expected);
        // A forced update draws the category again but leaves the index alone, so the quote is
        // still entry 0, now of the category drawn last.
        EXPECT_EQ(quotes->currentQuote(), quotesFor(c.expected.last()).at(0));
    }
}

TEST_F(QuotesManagerTest, NameFillsThePlaceholderOnlyWhenPersonalisedAndPresent)
{
    struct Case {
        bool personalised;
        std::optional<QString> name;
        QString expected;
    };
    const Case cases[] = {
        {true, QStringLiteral("Ana"), QStringLiteral("Stay present, Ana. The power is in the now.")},
        {false, QStringLiteral("Ana"), QStringLiteral("Stay present, friend. The power is in the now.")},
        {true, std::nullopt, QStringLiteral("Stay present, friend. The power is in the now.")},
        {true, QString(), QStringLiteral("Stay present, friend. The power is in the now.")},
        // Blanks count as a name and are used as stored.
        {true, QStringLiteral("  "), QStringLiteral("Stay present,   . The power is in the now.")},
    };
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("focus")});
    // Entry 10 is the first one with a placeholder. Sixty seconds is within the period, so the
    // manager restores that entry instead of stepping to 11.
    storePosition(QuoteCategory::focus, 10, 60);
    auto quotes = make();
    ASSERT_EQ(shownIndex(), 10);
    for (const Case& c : cases) {
        quotes->setUsePersonalization(c.personalised);
        quotes->setUserName(c.name);
        // The name and the flag take effect when a quote is published, so the forced update is
        // needed to see them. It keeps the index at 10, which lets all rows compare the same
        // sentence.
        quotes->updateQuote(true);
        EXPECT_EQ(quotes->currentQuote(), c.expected);
    }
}

TEST_F(QuotesManagerTest, PlainEntriesStayUnchangedWhateverTheName)
{
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("success")});
    storePosition(QuoteCategory::success, 0, 60);
    auto quotes = make();
    quotes->setUsePersonalization(true);
    quotes->setUserName(QStringLiteral("Ana"));
    quotes->updateQuote(true);
    EXPECT_EQ(quotes->currentQuote(), quotesFor(QuoteCategory::success).at(0));
}

TEST_F(QuotesManagerTest, StoredPositionIsRestoredAdvancedOrRepaired)
{
    struct Case {
        UserDefaults::Value storedIndex;
        double secondsAgo;
        qint64 expectedIndex;
    };
    // Leadership has 15 entries. The largest 64-bit integer leaves a remainder of 7 and one step
    // makes it 8. The smallest leaves -8, one step makes it -7, and a negative position is
    // replaced by 0. A stored flag counts as index 0, so after 301 seconds it gives 1.
    const Case cases[] = {
        {qint64(3), 100, 3},  // within the period: the same entry
        {qint64(3), 301, 4},  // older: one step on
        {qint64(14), 301, 0}, // the last entry wraps to the first
        {qint64(20), 100, 0}, // out of range: repaired at the pick
        {qint64(-2), 100, 0},
        // Reduced before adding: the largest integer neither overflows nor goes out of range.
        {std::numeric_limits<qint64>::max(), 301, 8},
        {std::numeric_limits<qint64>::min(), 301, 0},
        // Anything but a whole number counts as no index.
        {QStringLiteral("7"), 100, 0},
        {3.5, 100, 0},
        {true, 301, 1},
        // A whole double is a whole number, as for every stored number.
        {3.0, 100, 3},
    };
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("leadership")});
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        storePosition(QuoteCategory::leadership, 0, c.secondsAgo);
        // storePosition takes whole numbers only, so the raw value, which may be text, a fraction
        // or a flag, is written over its index afterwards. The category and date it stored stay in
        // place.
        defaults.set(QuotesManager::quotesKey, c.storedIndex);
        auto quotes = make();
        EXPECT_EQ(shownIndex(), c.expectedIndex);
        EXPECT_EQ(defaults.integerForKey(QuotesManager::quotesKey), c.expectedIndex);
        EXPECT_EQ(quotes->currentQuote(),
                  QString(quotesFor(QuoteCategory::leadership).at(c.expectedIndex))
                      .replace(QStringLiteral("{name}"), QStringLiteral("friend")));
    }
}

TEST_F(QuotesManagerTest, UnforcedUpdateWaitsForThePeriodAndKeepsTheCategory)
{
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"),
                            {QStringLiteral("wellness"), QStringLiteral("wisdom")});
    draws = {1};
    auto quotes = make();
    ASSERT_EQ(shownCategory(), QuoteCategory::wisdom);
    QSignalSpy published(quotes.get(), &QuotesManager::currentQuoteChanged);
    // Only the clock moves here, so the rotation timer does not fire and updateQuote alone
    // decides. The age has to exceed the period: 300 seconds is not enough, 301 is.
    clock.advance(300); // not more than the period
    quotes->updateQuote(false);
    EXPECT_EQ(published.count(), 0);

    // A new draw would now choose wellness, the first selected category. Wisdom staying on show
    // proves that an unforced update moves the index without drawing a category.
    draws = {0};
    clock.advance(1);
    quotes->updateQuote(false);
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(shownCategory(), QuoteCategory::wisdom);
    EXPECT_EQ(defaults.dateForKey(QuotesManager::lastUpdateKey), clock.now());

    // An emptied selection falls back to motivation even without a draw.
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {});
    clock.advance(301);
    quotes->updateQuote(false);
    EXPECT_EQ(shownCategory(), QuoteCategory::motivation);
}

TEST_F(QuotesManagerTest, EveryPublicationNotifiesEvenWhenTheTextIsTheSame)
{
    defaults.setStringArray(QStringLiteral("selectedQuoteCategories"), {QStringLiteral("focus")});
    auto quotes = make();
    // The spy is attached after the first pick, so it counts just the two forced updates. Both
    // publish entry 0 of focus, the same text, and both must still emit the signal.
    QSignalSpy published(quotes.get(), &QuotesManager::currentQuoteChanged);
    quotes->updateQuote(true);
    quotes->updateQuote(true);
    EXPECT_EQ(published.count(), 2);
}

} // namespace
