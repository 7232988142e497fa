#pragma once

#include "model/Records.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The achievements as a list model, so that a change of one achievement redraws one delegate.
// Roles: achievementId, title, description, icon, type (Model.AchievementType), progress,
// target, unlocked, unlockedDate (an invalid date while there is none). get(row) gives the
// achievement gadget.
class AchievementListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("AchievementListModel belongs to StatsManager")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        AchievementIdRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        IconRole,
        TypeRole,
        ProgressRole,
        TargetRole,
        UnlockedRole,
        UnlockedDateRole,
    };
    Q_ENUM(Role)

    explicit AchievementListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_items.size()); }
    // A default achievement for a row that does not exist.
    Q_INVOKABLE vorela::Achievement get(int row) const;

    const QList<Achievement>& list() const { return m_items; }
    // Takes the new list as a change of the old one: rows of the same achievement (by id) are
    // updated in place, and only achievements that came or went are inserted or removed. A new
    // order of the same achievements resets the model.
    void setList(const QList<Achievement>& next);

signals:
    void countChanged();

private:
    QList<Achievement> m_items;
};

} // namespace vorela
