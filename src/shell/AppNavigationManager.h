#pragma once

#include "model/Enums.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

// Which page the main window shows (Model.AppPage), with the previous page, a short history and
// the direction of the last change (AppNavigationManager.TransitionDirection.forward, ...).
class AppNavigationManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The model's enumerations stay scoped here too: their cases (focus, ...) would clash.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    QML_UNCREATABLE("AppNavigationManager is created by the application")
    Q_PROPERTY(vorela::AppPage currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    // The clock page while there is none; hasPreviousPage tells.
    Q_PROPERTY(vorela::AppPage previousPage READ previousPageOrClock NOTIFY previousPageChanged)
    Q_PROPERTY(bool hasPreviousPage READ hasPreviousPage NOTIFY previousPageChanged)
    Q_PROPERTY(QList<vorela::AppPage> navigationHistory READ navigationHistory NOTIFY navigationHistoryChanged)
    Q_PROPERTY(bool isTransitioning READ isTransitioning WRITE setIsTransitioning NOTIFY isTransitioningChanged)
    Q_PROPERTY(TransitionDirection transitionDirection READ transitionDirection NOTIFY transitionDirectionChanged)
    // Whether the last change asked for the page spring; the views animate with it when set.
    Q_PROPERTY(bool transitionAnimated READ transitionAnimated NOTIFY transitionAnimatedChanged)

public:
    enum class TransitionDirection { forward, backward, none };
    Q_ENUM(TransitionDirection)

    static constexpr int maxHistory = 10;
    static constexpr double transitionSeconds = 0.6;

    explicit AppNavigationManager(QObject* parent = nullptr);

    AppPage currentPage() const { return m_currentPage; }
    std::optional<AppPage> previousPage() const { return m_previousPage; }
    AppPage previousPageOrClock() const { return m_previousPage.value_or(AppPage::clock); }
    bool hasPreviousPage() const { return m_previousPage.has_value(); }
    QList<AppPage> navigationHistory() const { return m_navigationHistory; }
    bool isTransitioning() const { return m_isTransitioning; }
    TransitionDirection transitionDirection() const { return m_transitionDirection; }
    bool transitionAnimated() const { return m_transitionAnimated; }

    // Plain writes for bindings: they assign and notify, nothing more.
    void setCurrentPage(AppPage page);
    void setPreviousPage(std::optional<AppPage> page);
    void setNavigationHistory(const QList<AppPage>& history);
    void setIsTransitioning(bool transitioning);
    void setTransitionDirection(TransitionDirection direction);

    Q_INVOKABLE void navigate(vorela::AppPage page, bool animated = true);

signals:
    void currentPageChanged();
    void previousPageChanged();
    void navigationHistoryChanged();
    void isTransitioningChanged();
    void transitionDirectionChanged();
    void transitionAnimatedChanged();

private:
    void performNavigation(AppPage page);
    void addToHistory(AppPage page);

    AppPage m_currentPage = AppPage::clock;
    std::optional<AppPage> m_previousPage;
    QList<AppPage> m_navigationHistory{AppPage::clock};
    bool m_isTransitioning = false;
    TransitionDirection m_transitionDirection = TransitionDirection::forward;
    bool m_transitionAnimated = false;
};

} // namespace vorela
