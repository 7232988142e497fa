/*
 * Shows a list of achievements as a flat Qt model and turns each new full list into the row
 * changes that lead to it. setList() matches entries by id: it removes rows that are gone, checks
 * that the rest kept their order, then updates and inserts from the top. Where ids repeat or the
 * order differs it resets the model instead. Changes to m_items are bracketed by the matching
 * begin and end calls or followed by dataChanged, which attached views rely on.
 */
#include "engine/AchievementListModel.h"

#include <QSet>

namespace vorela {

namespace {

QSet<QUuid> idsOf(const QList<Achievement>& list)
{
    QSet<QUuid> ids;
    for (const Achievement& achievement : list)
        ids.insert(achievement.id);
    return ids;
}

} // namespace

AchievementListModel::AchievementListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int AchievementListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant AchievementListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Achievement& a = m_items.at(index.row());
    switch (role) {
    case AchievementIdRole:
        return a.idText();
    case Qt::DisplayRole:
    case TitleRole:
        return a.title;
    case DescriptionRole:
        return a.description;
    case IconRole:
        return a.icon;
    case TypeRole:
        return QVariant::fromValue(a.type);
    case ProgressRole:
        return a.progress;
    case TargetRole:
        return a.target;
    case UnlockedRole:
        return a.unlocked;
    case UnlockedDateRole:
        return a.unlockedDateOrInvalid();
    default:
        return {};
    }
}

QHash<int, QByteArray> AchievementListModel::roleNames() const
{
    return {
        {AchievementIdRole, "achievementId"}, {TitleRole, "title"},     {DescriptionRole, "description"},
        {IconRole, "icon"},                   {TypeRole, "type"},       {ProgressRole, "progress"},
        {TargetRole, "target"},               {UnlockedRole, "unlocked"}, {UnlockedDateRole, "unlockedDate"},
    };
}

Achievement AchievementListModel::get(int row) const
{
    // A row out of range gives a default-made achievement, not a failure.
    if (row < 0 || row >= count())
        return {};
    return m_items.at(row);
}

// From A, B, C to A, X, C with C altered: B is removed, A and C are found in order, X is inserted
// at row 1 and row 2 is reported as changed. countChanged is not sent, as the count is 3 before
// and after.
void AchievementListModel::setList(const QList<Achievement>& next)
{
    const int before = count();
    const QSet<QUuid> nextIds = idsOf(next);
    if (nextIds.size() != next.size()) {
        // Two entries share an id: no row can be matched to one achievement.
        beginResetModel();
        m_items = next;
        endResetModel();
        if (count() != before)
            emit countChanged();
        return;
    }

    // Rows whose achievement is gone, as runs from the end so that the row numbers hold.
    for (int row = count() - 1; row >= 0; --row) {
        if (nextIds.contains(m_items.at(row).id))
            continue;
        int first = row;
        while (first > 0 && !nextIds.contains(m_items.at(first - 1).id))
            --first;
        beginRemoveRows(QModelIndex(), first, row);
        m_items.remove(first, row - first + 1);
        endRemoveRows();
        // The row before `first` is known to stay, or there is none, so the loop's own step may
        // move past the run.
        row = first;
    }

    // The achievements that stay must keep their order; anything else starts afresh.
    const QSet<QUuid> keptIds = idsOf(m_items);
    QList<QUuid> keptOrder;
    for (const Achievement& achievement : next) {
        if (keptIds.contains(achievement.id))
            keptOrder.append(achievement.id);
    }
    // The sizes also differ when the held list itself has repeated ids, which leads to the reset
    // below.
    bool sameOrder = keptOrder.size() == m_items.size();
    for (qsizetype i = 0; sameOrder && i < keptOrder.size(); ++i)
        sameOrder = keptOrder.at(i) == m_items.at(i).id;
    if (!sameOrder) {
        beginResetModel();
        m_items = next;
        endResetModel();
        if (count() != before)
            emit countChanged();
        return;
    }

    // Rows above `row` already equal `next`. If the ids differ here, the entry is new, because the
    // kept ones are in the same order; past the end of the held rows, only new ones remain.
    for (int row = 0; row < next.size(); ++row) {
        if (row < count() && m_items.at(row).id == next.at(row).id) {
            if (!(m_items.at(row) == next.at(row))) {
                m_items[row] = next.at(row);
                emit dataChanged(index(row), index(row));
            }
            continue;
        }
        // A run of new achievements starts here.
        int last = row;
        while (last + 1 < next.size() && !keptIds.contains(next.at(last + 1).id))
            ++last;
        beginInsertRows(QModelIndex(), row, last);
        for (int i = row; i <= last; ++i)
            m_items.insert(i, next.at(i));
        endInsertRows();
        // The loop goes on after the inserted run, at the next kept row.
        row = last;
    }
    if (count() != before)
        emit countChanged();
}

} // namespace vorela
