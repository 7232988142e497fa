/*
 * Hands whole lists to the achievement model and checks which model signals each replacement
 * sends. The fixture puts one model under Qt's own consistency tester and holds three achievements
 * whose random ids carry identity from one list to the next. The tests of changes load a first
 * list, then attach a Signals object, then replace the list, so that the counts cover the
 * replacement alone. They go from rows changed in place, through rows inserted and removed, to a
 * full reset.
 */
#include "engine/AchievementListModel.h"
#include "platform/Format.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vorela;

namespace {

// Each call draws a new random id, so two calls with the same title give two different
// achievements. To mean the same one, reuse the object from the fixture's list.
Achievement achievement(const char* title, double progress = 0)
{
    Achievement a;
    a.id = QUuid::createUuid();
    a.title = QString::fromUtf8(title);
    a.icon = QStringLiteral("🎯");
    a.type = AchievementType::sessionsCompleted;
    a.progress = progress;
    a.target = 10;
    return a;
}

// Every signal the model sends while a list replaces another.
struct Signals {
    explicit Signals(AchievementListModel& model)
        : changed(&model, &QAbstractItemModel::dataChanged)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , reset(&model, &QAbstractItemModel::modelReset)
        , count(&model, &AchievementListModel::countChanged)
    {
    }
    // Flattens the ranges: one signal for rows 1 to 2 and two signals for a single row each both
    // give {1, 2}. A row reported twice appears twice.
    QList<int> changedRows() const
    {
        QList<int> rows;
        for (const QList<QVariant>& args : changed) {
            const auto from = args.at(0).value<QModelIndex>().row();
            const auto to = args.at(1).value<QModelIndex>().row();
            for (int row = from; row <= to; ++row)
                rows.append(row);
        }
        return rows;
    }
    QSignalSpy changed, inserted, removed, reset, count;
};

class AchievementListModelTest : public ::testing::Test {
protected:
    AchievementListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QList<Achievement> list{achievement("A"), achievement("B"), achievement("C")};
};

TEST_F(AchievementListModelTest, RolesAndGetGiveTheFieldsOfARow)
{
    Achievement unlocked = list[1];
    unlocked.unlocked = true;
    unlocked.unlockedDate = QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc());
    list[1] = unlocked;
    model.setList(list);
    ASSERT_EQ(model.count(), 3);
    const QHash<int, QByteArray> roles = model.roleNames();
    // QHash::key() searches by value and gives 0, which is Qt::DisplayRole, for a name not in the
    // table, so a misspelt role would read other data instead of failing here.
    const auto value = [&](int row, const char* role) { return model.data(model.index(row), roles.key(role)); };
    EXPECT_EQ(value(1, "achievementId").toString(), uuidString(unlocked.id));
    EXPECT_EQ(value(1, "title").toString(), QStringLiteral("B"));
    EXPECT_EQ(value(1, "icon").toString(), QStringLiteral("🎯"));
    EXPECT_EQ(value(1, "type").value<AchievementType>(), AchievementType::sessionsCompleted);
    EXPECT_EQ(value(1, "target").toDouble(), 10.0);
    EXPECT_TRUE(value(1, "unlocked").toBool());
    EXPECT_EQ(value(1, "unlockedDate").toDateTime(), *unlocked.unlockedDate);
    EXPECT_FALSE(value(0, "unlockedDate").toDateTime().isValid()); // none yet
    EXPECT_EQ(roles.size(), 9);

    EXPECT_EQ(model.get(1), unlocked);
    EXPECT_EQ(model.get(1).idText(), uuidString(unlocked.id));
    // Rows 3 and -1 lie just outside the valid 0 to 2; get() has to answer with an empty
    // achievement.
    EXPECT_TRUE(model.get(3).id.isNull());
    EXPECT_TRUE(model.get(-1).title.isEmpty());
}

TEST_F(AchievementListModelTest, TheSameAchievementsInTheSameOrderOnlyChangeTheirRows)
{
    model.setList(list);
    Signals spy(model);
    QList<Achievement> next = list;
    next[2].progress = 4;
    model.setList(next);
    EXPECT_EQ(spy.changedRows(), QList<int>{2});
    EXPECT_EQ(spy.inserted.count() + spy.removed.count() + spy.reset.count() + spy.count.count(), 0);
    EXPECT_EQ(model.get(2).progress, 4);

    model.setList(next); // nothing changed: nothing sent
    EXPECT_EQ(spy.changed.count(), 1);
}

TEST_F(AchievementListModelTest, OnlyWhatCameOrWentIsInsertedOrRemoved)
{
    model.setList(list);
    Signals spy(model);
    const Achievement d = achievement("D");
    const Achievement e = achievement("E");
    // The expected rows also fix the order of the steps: row 1 leaves A B C, giving A C, and then
    // D and E go in at rows 1 to 2. Had they been inserted there first, B would have been removed
    // from row 3.
    model.setList({list[0], d, e, list[2]}); // B goes, D and E come in its place
    ASSERT_EQ(spy.removed.count(), 1);
    EXPECT_EQ(spy.removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(spy.removed.at(0).at(2).toInt(), 1);
    ASSERT_EQ(spy.inserted.count(), 1);
    EXPECT_EQ(spy.inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(spy.inserted.at(0).at(2).toInt(), 2);
    EXPECT_EQ(spy.reset.count(), 0);
    EXPECT_TRUE(spy.changed.isEmpty());
    EXPECT_EQ(spy.count.count(), 1);
    QStringList titles;
    for (const Achievement& a : model.list())
        titles.append(a.title);
    EXPECT_EQ(titles, (QStringList{"A", "D", "E", "C"}));

    model.setList({});
    EXPECT_EQ(model.count(), 0);
}

TEST_F(AchievementListModelTest, ANewOrderOrARepeatedIdStartsAfresh)
{
    model.setList(list);
    Signals spy(model);
    model.setList({list[2], list[0], list[1]});
    EXPECT_EQ(spy.reset.count(), 1);
    EXPECT_EQ(model.get(0).title, QStringLiteral("C"));
    EXPECT_EQ(spy.count.count(), 0);

    // With one id on two rows, an id no longer names a single row. The count falls from 3 to 2
    // here, so countChanged is sent, unlike for the reordering above.
    model.setList({list[0], list[0]});
    EXPECT_EQ(spy.reset.count(), 2);
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(spy.count.count(), 1);
}

} // namespace
