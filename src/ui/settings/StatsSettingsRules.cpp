/*
 * Turns counts and rates into the texts and figures of the statistics cards, and keeps a live
 * tally of an item model. The static functions hold no state; AchievementTally stores two counts,
 * and its getters derive the rest from them through those functions. setModel ties the model's
 * change signals to recount, which announces new counts only when one differs.
 */
#include "StatsSettingsRules.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace vorela {

StatsSettingsRules::StatsSettingsRules(QObject* parent)
    : QObject(parent)
{
}

QString StatsSettingsRules::completionText(double rate)
{
    if (!std::isfinite(rate))
        rate = 0;
    // Rounded as printf rounds, ties to even: 6.25 gives 6.2; always with a point.
    return formatFixed(rate, 1) + QLatin1Char('%');
}

QString StatsSettingsRules::unlockedText(int unlocked, int total)
{
    return QStringLiteral("%1/%2 unlocked").arg(unlocked).arg(total);
}

double StatsSettingsRules::unlockedFraction(int unlocked, int total)
{
    return total > 0 ? double(unlocked) / double(total) : 0.0;
}

int StatsSettingsRules::completedPercent(int unlocked, int total)
{
    // In this order, in floating point: 29 of 100 gives 28, as 0.29 * 100 falls just short.
    const double percent = double(unlocked) / double(std::max(total, 1)) * 100.0;
    if (!std::isfinite(percent))
        return 0;
    // The limits come before the cast: 5 of 0 is divided by 1, reaches 500 and gives 100, though
    // unlockedFraction gives 0 there.
    return int(std::trunc(std::clamp(percent, -100.0, 100.0)));
}

AchievementTally::AchievementTally(QObject* parent)
    : QObject(parent)
{
}

void AchievementTally::setModel(QAbstractItemModel* model)
{
    if (m_model == model)
        return;
    // Without this the previous model would go on triggering recounts.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        const auto recount = [this] { this->recount(); };
        m_connections = {
            connect(model, &QAbstractItemModel::dataChanged, this, recount),
            connect(model, &QAbstractItemModel::rowsInserted, this, recount),
            connect(model, &QAbstractItemModel::rowsRemoved, this, recount),
            connect(model, &QAbstractItemModel::rowsMoved, this, recount),
            connect(model, &QAbstractItemModel::modelReset, this, recount),
            connect(model, &QAbstractItemModel::layoutChanged, this, recount),
            connect(model, &QObject::destroyed, this, [this] {
                // The dying model takes its connections with it, so the handles are only
                // forgotten; recount then brings both counts to 0.
                m_connections.clear();
                m_model = nullptr;
                emit modelChanged();
                this->recount();
            }),
        };
    }
    emit modelChanged();
    recount();
}

void AchievementTally::recount()
{
    int unlocked = 0;
    int count = 0;
    if (m_model) {
        count = m_model->rowCount();
        // A model without this role still gives its row count, with none unlocked.
        const int role = m_model->roleNames().key(QByteArrayLiteral("unlocked"), -1);
        if (role >= 0) {
            for (int row = 0; row < count; ++row) {
                if (m_model->data(m_model->index(row, 0), role).toBool())
                    ++unlocked;
            }
        }
    }
    // Changes to other roles also arrive through dataChanged and end here without a signal.
    if (unlocked == m_unlocked && count == m_count)
        return;
    m_unlocked = unlocked;
    m_count = count;
    emit countsChanged();
}

} // namespace vorela
