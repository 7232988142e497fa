#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorela {

// The figures of the statistics page as its cards show them.
class StatsSettingsRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int badgeLimit READ badgeLimit CONSTANT)

public:
    // The achievements card shows badges for the first few achievements only.
    static constexpr int maxBadges = 8;

    explicit StatsSettingsRules(QObject* parent = nullptr);

    int badgeLimit() const { return maxBadges; }

    // A percentage with one decimal: "66.7%". What is not a finite number shows "0.0%".
    Q_INVOKABLE static QString completionText(double rate);
    // "3/8 unlocked".
    Q_INVOKABLE static QString unlockedText(int unlocked, int total);
    // The share of achievements unlocked, 0 for none at all.
    Q_INVOKABLE static double unlockedFraction(int unlocked, int total);
    // The whole percentage toward zero, of the fraction taken with at least one achievement.
    Q_INVOKABLE static int completedPercent(int unlocked, int total);
};

// Counts the unlocked rows of an achievements model (role "unlocked") and follows its changes,
// so that the card's ring and counts redraw when one achievement unlocks.
class AchievementTally : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int unlockedCount READ unlockedCount NOTIFY countsChanged)
    Q_PROPERTY(int count READ count NOTIFY countsChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY countsChanged)
    Q_PROPERTY(int percent READ percent NOTIFY countsChanged)
    Q_PROPERTY(QString unlockedText READ unlockedText NOTIFY countsChanged)

public:
    explicit AchievementTally(QObject* parent = nullptr);

    QAbstractItemModel* model() const { return m_model; }
    void setModel(QAbstractItemModel* model);

    int unlockedCount() const { return m_unlocked; }
    int count() const { return m_count; }
    double fraction() const { return StatsSettingsRules::unlockedFraction(m_unlocked, m_count); }
    int percent() const { return StatsSettingsRules::completedPercent(m_unlocked, m_count); }
    QString unlockedText() const { return StatsSettingsRules::unlockedText(m_unlocked, m_count); }

signals:
    void modelChanged();
    void countsChanged();

private:
    void recount();

    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    int m_unlocked = 0;
    int m_count = 0;
};

} // namespace vorela
