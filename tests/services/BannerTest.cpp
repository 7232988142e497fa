/*
 * Drives a NotificationService through virtual time and checks the in-app banner queue, the stored
 * history, the fields QML reads and the milestone wording. A queue test posts banners, moves the
 * scheduler to an absolute second and compares the visible title with the schedule. The history
 * tests share the recent_notifications key of the fixture's defaults and fill it before the
 * service is built, because the loaded list is expected right after make(). The milestone tables
 * need neither clock nor service and call static functions on plain Achievement values.
 */
#include "NotificationTestSupport.h"

#include "model/Json.h"

#include <QMetaProperty>

#include <cmath>
#include <limits>
#include <ostream>
#include <tuple>

using namespace vorela;
using vorela::testing::NotificationFixture;

namespace {

class BannerTest : public NotificationFixture {
protected:
    // An empty string stands for "nothing is up", so the gap between two banners and the idle
    // state can be compared like any title. The arrow is reached only when currentBanner() holds a
    // value.
    QString shownTitle(const NotificationService& service) const
    {
        return service.showingBanner() && service.currentBanner() ? service.currentBanner()->title : QString();
    }
    // Advances virtual time to `at` seconds after the start of the test.
    void at(double seconds) { scheduler.advance(seconds - scheduler.now()); }

    // Gives nullopt both when the key holds no data and when the bytes do not decode as a list of
    // banners. Tests that dereference the result directly rely on a save having taken place.
    std::optional<QList<NotificationBanner>> storedHistory()
    {
        const std::optional<QByteArray> bytes = defaults.dataForKey(QStringLiteral("recent_notifications"));
        return bytes ? decodeJsonArray<NotificationBanner>(*bytes) : std::nullopt;
    }
    void storeHistory(const QList<NotificationBanner>& banners)
    {
        // Goes straight to the store in the list form storedHistory() decodes, without passing
        // through a service. The order given is kept, and the service takes the first entry as the
        // newest.
        defaults.setData(QStringLiteral("recent_notifications"), *encodeJsonArray(banners));
    }
};

// --- queue and timing ---

TEST_F(BannerTest, BannersWaitTheirTurnEachShownFiveSecondsWithAHalfSecondGap)
{
    auto service = make();
    for (const char* title : {"one", "two", "three"})
        service->showBanner(banner(QLatin1String(title)));
    EXPECT_FALSE(service->showingBanner()); // handed over on a later turn of the main queue
    // Moves no time, but runs the work that is already due, which is how the first banner gets on
    // screen.
    at(0);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("one"));
    // The banner on show has left the queue, so two of three remain. The history counts all three,
    // shown or still waiting.
    EXPECT_EQ(service->activeBanners().size(), 2);
    EXPECT_EQ(service->recentNotifications().size(), 3);
    EXPECT_EQ(service->recentNotifications().first().title, QStringLiteral("three")); // newest first

    EXPECT_FALSE(service->currentBannerQueued()); // none was showing: shown at once

    // The banners after it come from the queue, where the view animates their arrival.
    const std::tuple<double, const char*, bool> timeline[] = {
        {4.99, "one", false}, {5.0, "", false}, {5.49, "", false}, {5.5, "two", true}, {10.49, "two", true},
        {10.5, "", false}, {11.0, "three", true}, {16.0, "", false}, {30, "", false}};
    // One turn takes 5.5 seconds: banners go up at 0, 5.5 and 11 and come down at 5, 10.5 and 16.
    // Probing just before and exactly on a change shows that the instant itself belongs to the new
    // state. The queued flag drops back to false in each gap, so it describes the visible banner
    // and not the queue.
    for (const auto& [time, title, queued] : timeline) {
        at(time);
        EXPECT_EQ(shownTitle(*service), QLatin1String(title)) << "at " << time;
        EXPECT_EQ(service->currentBannerQueued(), queued) << "at " << time;
    }
    EXPECT_TRUE(service->activeBanners().isEmpty());

    // Long after the last one, a new banner is shown at once again.
    service->showBanner(banner("four"));
    // The gap after "three" ended at 16.5 with nothing waiting, so "four" takes the direct way in
    // and the queued flag stays false, as it was for "one".
    at(31);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("four"));
    EXPECT_FALSE(service->currentBannerQueued());
}

// Closing at 2.0 starts the half-second gap there, so the second banner is up from 2.5 to 7.5. The
// timer started for the first banner still falls due at 5.0 and must leave the second one alone,
// or it would lose half its time.
TEST_F(BannerTest, AfterAnEarlyCloseTheNextBannerGetsItsFullTime)
{
    auto service = make();
    service->showBanner(banner("first"));
    service->showBanner(banner("second"));
    at(2.0);
    service->dismissBanner();
    EXPECT_FALSE(service->showingBanner());
    EXPECT_FALSE(service->currentBanner());
    at(2.5);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
    at(5.0); // the first banner's own timer
    EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
    at(7.49);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
    at(7.5);
    EXPECT_EQ(shownTitle(*service), QString());
}

// A dismissal belongs to the banner it was meant for.
TEST_F(BannerTest, ALateOrRepeatedDismissalNeverTakesDownTheBannerAfterIt)
{
    struct Case {
        const char* what;
        std::function<void(NotificationService&, const QString& firstId)> secondDismissal;
        // Seconds from the start of the case, not from the first dismissal. It must be at least
        // 2.0, because the clock already stands there when the remainder is added.
        double when;
    };
    // The first dismissal comes at 2.0, so 2.1 lies in the gap, while 2.6 and 3.0 lie in the time
    // of the second banner. Only the first entry dismisses without an id.
    const Case cases[] = {
        {"a second close in the gap", [](NotificationService& s, const QString&) { s.dismissBanner(); }, 2.1},
        {"a close of the first banner after the next is shown",
         [](NotificationService& s, const QString& firstId) { s.dismissBanner(firstId); }, 2.6},
        {"a close naming no banner that is shown",
         [](NotificationService& s, const QString&) { s.dismissBanner(uuidString(QUuid::createUuid())); }, 3.0},
        {"a close with an id that is no UUID", [](NotificationService& s, const QString&) { s.dismissBanner("x"); }, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scheduler per case starts the time again at zero and keeps timers of one case out of
        // the next. It is declared before the service, so it is destroyed after it.
        FakeScheduler localScheduler(&clock);
        ScopedScheduler scoped(localScheduler);
        auto service = std::make_unique<NotificationService>(center);
        for (const char* title : {"first", "second", "third"})
            service->showBanner(banner(QLatin1String(title)));
        localScheduler.runPending();
        // Has to be read while "first" is up. By 2.6 the current banner is already "second".
        const QString firstId = uuidString(service->currentBanner()->id);

        localScheduler.advance(2.0);
        service->dismissBanner(firstId);
        localScheduler.advance(c.when - 2.0);
        c.secondDismissal(*service, firstId);
        localScheduler.advance(2.5 - localScheduler.now());
        // From here the schedule must be that of a single dismissal at 2.0: "second" from 2.5 to
        // 7.5, "third" from 8.0. If the extra call had counted, "second" would be gone before 7.49
        // and the queue would no longer hold one banner.
        EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
        localScheduler.advance(7.49 - localScheduler.now());
        EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
        EXPECT_EQ(service->activeBanners().size(), 1);
        localScheduler.advance(8.0 - localScheduler.now());
        EXPECT_EQ(shownTitle(*service), QStringLiteral("third"));
    }
}

// During the gap no banner is visible although the service is not idle. A banner posted then must
// not take the direct way in, so "late" follows "second": the gap ends at 1.5, "second" stays
// until 6.5 and "late" goes up at 7.0.
TEST_F(BannerTest, ABannerArrivingInTheGapWaitsBehindTheQueue)
{
    auto service = make();
    service->showBanner(banner("first"));
    service->showBanner(banner("second"));
    at(1.0);
    service->dismissBanner();
    service->showBanner(banner("late"));
    at(1.2);
    EXPECT_EQ(shownTitle(*service), QString());
    at(1.5);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("second"));
    at(7.0);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("late"));
}

TEST_F(BannerTest, ABannerArrivingWhenIdleShowsAtOnce)
{
    auto service = make();
    service->showBanner(banner("first"));
    at(6.0); // dismissed at 5, gap over at 5.5 with nothing waiting
    service->showBanner(banner("next"));
    // The clock already stands at 6.0. The call only runs the turn on which the new banner is
    // handed over, and its five seconds count from here to 11.0.
    at(6.0);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("next"));
    at(10.99);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("next"));
    at(11.0);
    EXPECT_EQ(shownTitle(*service), QString());
}

TEST_F(BannerTest, DismissingWithNothingShownDoesNothing)
{
    auto service = make();
    // If this call opened a gap or left a dismissal pending, "only" would not be up at time 0.
    service->dismissBanner();
    service->showBanner(banner("only"));
    at(0);
    EXPECT_EQ(shownTitle(*service), QStringLiteral("only"));
}

// --- history ---

TEST_F(BannerTest, TheHistoryKeepsTheNewestTwenty)
{
    auto service = make();
    for (int i = 1; i <= 21; ++i)
        service->showBanner(banner(QString::number(i)));
    at(0);
    // Twenty-one banners were posted, so "1", the oldest, falls off and "21" down to "2" remain.
    // The size is asserted because first() and last() need a list that is not empty.
    ASSERT_EQ(service->recentNotifications().size(), 20);
    EXPECT_EQ(service->recentNotifications().first().title, QStringLiteral("21"));
    EXPECT_EQ(service->recentNotifications().last().title, QStringLiteral("2"));
    EXPECT_EQ(storedHistory()->size(), 20);
}

TEST_F(BannerTest, ALongerStoredHistoryIsCutToTwentyAndStaysThere)
{
    QList<NotificationBanner> stored;
    for (int i = 0; i < 30; ++i)
        stored.append(banner(QString::number(i)));
    storeHistory(stored);

    auto service = make();
    ASSERT_EQ(service->recentNotifications().size(), 20);
    // Loading does not reverse the stored list: entry "0" counts as the newest and survives the
    // cut.
    EXPECT_EQ(service->recentNotifications().first().title, QStringLiteral("0"));
    service->showBanner(banner("new"));
    at(0);
    EXPECT_EQ(service->recentNotifications().size(), 20);
    EXPECT_EQ(service->recentNotifications().first().title, QStringLiteral("new"));
    EXPECT_EQ(storedHistory()->size(), 20);
}

TEST_F(BannerTest, OnlyTheLastSevenDaysAreLoadedEachWithANewId)
{
    NotificationBanner old = banner("eight days old");
    old.timestamp = clock.now().addDays(-8);
    NotificationBanner edge = banner("exactly seven days old");
    // Seven days are 7 x 86400 = 604800 seconds. The limit itself is already too old, so an entry
    // must be younger than that to be loaded.
    edge.timestamp = clock.now().addSecs(-604800);
    NotificationBanner recent = banner("one day old");
    recent.timestamp = clock.now().addDays(-1);
    storeHistory({old, edge, recent});

    auto service = make();
    ASSERT_EQ(service->recentNotifications().size(), 1);
    EXPECT_EQ(service->recentNotifications().first().title, QStringLiteral("one day old"));
    // An id remembered from an earlier run therefore matches no loaded entry.
    EXPECT_NE(service->recentNotifications().first().id, recent.id);
    EXPECT_FALSE(service->showingBanner()); // the history is not shown again
}

TEST_F(BannerTest, AnUnreadableHistoryStartsEmptyWithOneLineAndIsReplacedAtTheNextSave)
{
    // Each entry fails at a different stage: parsing, a field's value, the outer shape, and the
    // kind of value in the store. The last one holds text that would be a valid empty list as
    // data, so it is refused for its kind and not for its content.
    const std::pair<const char*, std::function<void(UserDefaults&)>> cases[] = {
        {"not JSON", [](UserDefaults& d) { d.setData("recent_notifications", "[{\"type\":"); }},
        {"an unknown banner type",
         [](UserDefaults& d) {
             d.setData("recent_notifications", R"([{"type":"shout","title":"a","message":"b","timestamp":1,"isRead":false}])");
         }},
        {"an object, not a list", [](UserDefaults& d) { d.setData("recent_notifications", "{}"); }},
        {"a text, not data", [](UserDefaults& d) { d.setString("recent_notifications", "[]"); }},
    };
    for (const auto& [what, store] : cases) {
        SCOPED_TRACE(what);
        store(defaults);
        // Cleared before the service is built, so the count below covers this load alone and not
        // the earlier cases.
        log.clear();
        auto service = make();
        EXPECT_TRUE(service->recentNotifications().isEmpty());
        EXPECT_EQ(log.startingWith(QStringLiteral("📢 Error loading recent notifications: ")).size(), 1);
        EXPECT_EQ(log.lines().size(), 1);

        service->showBanner(banner("after"));
        scheduler.runPending();
        // Stops the test before the dereference below if the saved bytes still do not decode.
        ASSERT_TRUE(storedHistory());
        EXPECT_EQ(storedHistory()->size(), 1);
    }
}

// An absent key is the normal first start and must stay silent, unlike a value that is there but
// cannot be read.
TEST_F(BannerTest, NoStoredHistoryIsNoFailure)
{
    auto service = make();
    EXPECT_TRUE(service->recentNotifications().isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(BannerTest, MarkingAsReadChangesAndSavesOnlyTheHistoryEntry)
{
    auto service = make();
    service->showBanner(banner("first"));
    service->showBanner(banner("second"));
    at(0);
    // "first" is on show, so the queue holds "second". The same banner is also the newest history
    // entry, which gives one id in two lists and lets the test see which copy changes.
    const QUuid waiting = service->activeBanners().first().id;

    // Any save would overwrite this text, so finding it intact shows that neither an unknown id
    // nor a malformed one leads to a write.
    defaults.setData(QStringLiteral("recent_notifications"), "sentinel");
    service->markAsRead(QUuid::createUuid());
    service->markAsRead(QStringLiteral("not a uuid"));
    EXPECT_EQ(defaults.dataForKey(QStringLiteral("recent_notifications")), QByteArray("sentinel"));

    service->markAsRead(uuidString(waiting));
    EXPECT_TRUE(service->recentNotifications().first().isRead);
    EXPECT_FALSE(service->recentNotifications().last().isRead);
    EXPECT_FALSE(service->activeBanners().first().isRead);
    ASSERT_TRUE(storedHistory());
    EXPECT_TRUE(storedHistory()->first().isRead);
}

// What QML reads: the currentBanner property's gadget, field by field.
QVariant bannerField(const NotificationService& service, const char* name)
{
    const QVariant banner = service.property("currentBanner");
    const QMetaObject& meta = NotificationBanner::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    // An EXPECT and not an ASSERT, because the fatal GoogleTest macros return without a value and
    // can be used only in functions returning void.
    EXPECT_GE(index, 0) << name;
    EXPECT_FALSE(meta.property(index).isWritable()) << name;
    return meta.property(index).readOnGadget(banner.constData());
}

TEST_F(BannerTest, QmlSeesTheBannerAsATypedRecord)
{
    auto service = make();
    // No banner: empty texts, no action, and an id that names no banner.
    EXPECT_EQ(bannerField(*service, "title").toString(), QString());
    EXPECT_FALSE(bannerField(*service, "hasAction").toBool());
    // Kept from the time before any banner, as a QML item might hold it, and used again at the end
    // while a banner is up. It is the text of the null UUID, not an empty string.
    const QString noId = bannerField(*service, "id").toString();
    EXPECT_EQ(noId, uuidString(QUuid()));

    service->sessionCompleted(TimerMode::focus, 1500, true);
    at(0);
    EXPECT_EQ(bannerField(*service, "title").toString(), QStringLiteral("Focus Complete! 🎯"));
    EXPECT_EQ(bannerField(*service, "message").toString(),
              QStringLiteral("You focused for 25 minutes. Time for a well-deserved break!"));
    EXPECT_EQ(bannerField(*service, "actionText").toString(), QStringLiteral("Start Break"));
    EXPECT_EQ(bannerField(*service, "actionIdentifier").toString(), QStringLiteral("start_next_session"));
    EXPECT_TRUE(bannerField(*service, "hasAction").toBool());
    EXPECT_EQ(bannerField(*service, "type").value<NotificationBannerType>(), NotificationBannerType::sessionComplete);
    EXPECT_EQ(bannerField(*service, "id").toString(), uuidString(service->currentBanner()->id));
    EXPECT_EQ(service->recentNotificationsValue().size(), 1);

    // Holding on to "no banner" dismisses nothing.
    service->dismissBanner(noId);
    EXPECT_TRUE(service->showingBanner());
}

TEST_F(BannerTest, TheActionIsOfferedOnlyWithBothTexts)
{
    // A text without an identifier makes hasAction() false, yet actionTextOrEmpty() still returns
    // that text. Callers must therefore ask hasAction() and not test the text for emptiness.
    const struct {
        std::optional<QString> text;
        std::optional<QString> identifier;
        bool offered;
    } cases[] = {
        {QStringLiteral("Start Break"), QStringLiteral("start_next_session"), true},
        {QStringLiteral("Start Break"), std::nullopt, false},
        {std::nullopt, QStringLiteral("start_next_session"), false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const NotificationBanner banner = NotificationBanner::make(
            NotificationBannerType::milestone, QStringLiteral("t"), QStringLiteral("m"), clock.now(), false, c.text,
            c.identifier);
        EXPECT_EQ(banner.hasAction(), c.offered);
        EXPECT_EQ(banner.actionTextOrEmpty(), c.text.value_or(QString()));
    }
}

// --- milestones ---

struct MilestoneCase {
    double target;
    double progress;
    bool unlocked;
    // The matched step, not the exact ratio: 5.5 of 10 gives 0.5, not 0.55. Empty when no
    // milestone is due.
    std::optional<double> fraction;
    std::optional<QString> message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MilestoneCase.
void PrintTo(const MilestoneCase& c, std::ostream* out)
{
    *out << "target_" << c.target << "_progress_" << c.progress << (c.unlocked ? "_unlocked" : "");
}

class MilestoneTest : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(MilestoneTest, FractionAndMessage)
{
    const MilestoneCase& c = GetParam();
    Achievement a;
    a.title = QStringLiteral("Focus Master");
    a.target = c.target;
    a.progress = c.progress;
    a.unlocked = c.unlocked;
    const std::optional<double> fraction = NotificationService::milestoneFraction(a);
    EXPECT_EQ(fraction, c.fraction);
    if (fraction) {
        EXPECT_EQ(NotificationService::milestoneMessage(a, *fraction), c.message);
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A step g matches from target x g up to, but not including, one more: for 10 at 0.5 that is 5 to
// 6, so 5.5 matches and 6 does not. The remainder is cut to a whole number, 4.5 to 4 and 0.55 to
// 0. Two rows also pin which step is expected where a second lies within reach: 8 of 10 is less
// than one above 7.5 as well, yet gives 0.8, while 2.45 of 3 is less than one above 2.25 and 2.4,
// yet gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Windows, MilestoneTest,
    ::testing::Values(
        MilestoneCase{10, 5, false, 0.5, QStringLiteral("50% progress on Focus Master. Just 5 more to unlock!")},
        MilestoneCase{10, 5.5, false, 0.5, QStringLiteral("50% progress on Focus Master. Just 4 more to unlock!")},
        MilestoneCase{10, 6, false, std::nullopt, std::nullopt},
        MilestoneCase{10, 8, false, 0.8, QStringLiteral("80% progress on Focus Master. Just 2 more to unlock!")},
        MilestoneCase{3, 2.45, false, 0.5, QStringLiteral("50% progress on Focus Master. Just 0 more to unlock!")},
        MilestoneCase{10, 5, true, std::nullopt, std::nullopt},
        MilestoneCase{20, 5, false, 0.25, QStringLiteral("25% progress on Focus Master. Just 15 more to unlock!")},
        MilestoneCase{50, 45, false, 0.9, QStringLiteral("90% progress on Focus Master. Just 5 more to unlock!")},
        MilestoneCase{100, 10, false, 0.1, QStringLiteral("10% progress on Focus Master. Just 90 more to unlock!")},
        MilestoneCase{100, 75.9, false, 0.75, QStringLiteral("75% progress on Focus Master. Just 24 more to unlock!")},
        MilestoneCase{100, 0, false, std::nullopt, std::nullopt},
        MilestoneCase{kNaN, 5, false, std::nullopt, std::nullopt},
        MilestoneCase{10, kNaN, false, std::nullopt, std::nullopt}));

// No window matches such figures (target x g + 1 rounds back to target x g), but the banner
// operation is public.
TEST(MilestoneMessageTest, FiguresWithoutAnIntegerMakeNoMessage)
{
    Achievement a;
    a.title = QStringLiteral("Huge");
    a.target = 1e30;
    a.progress = 1e29;
    EXPECT_EQ(NotificationService::milestoneFraction(a), std::nullopt);
    // About 9e29 is still to go, far beyond a 64-bit integer, and converting such a double is
    // undefined in C++. The function has to answer with no message instead.
    EXPECT_EQ(NotificationService::milestoneMessage(a, 0.1), std::nullopt);
    a.target = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NotificationService::milestoneMessage(a, 0.5), std::nullopt);
}

// The title goes in as it is, even when it looks like a placeholder.
TEST(MilestoneMessageTest, TheTitleIsTakenLiterally)
{
    Achievement a;
    // With chained QString::arg calls, a marker inside an inserted title would be filled by the
    // next argument. The expected text keeps %1 and %3 as they are.
    a.title = QStringLiteral("Top %1 %3 100%");
    a.target = 10;
    a.progress = 5;
    EXPECT_EQ(NotificationService::milestoneMessage(a, 0.5),
              QStringLiteral("50% progress on Top %1 %3 100%. Just 5 more to unlock!"));
}

TEST_F(BannerTest, WithoutAStatisticsManagerNoMilestoneCheckRuns)
{
    auto service = make();
    service->sessionCompleted(TimerMode::focus, 1500, true);
    at(0);
    // The one entry is the banner of the session itself. A milestone check that found something
    // would have added a second.
    EXPECT_EQ(service->recentNotifications().size(), 1);
}

} // namespace
