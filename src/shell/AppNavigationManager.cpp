/*
 * Holds the shown page and the state that goes with a page change. navigate() sets the direction
 * and the animated flag, then performNavigation() raises the transitioning flag and records the
 * previous page and the history before it switches the page, so a handler of currentPageChanged
 * already sees the rest. A delayed task lowers the flag again. The plain setters notify even when
 * the value is the same.
 */
#include "AppNavigationManager.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace vorela {

namespace {
QString logName(AppPage page)
{
    switch (page) {
    case AppPage::clock:
        return QStringLiteral("Clock");
    case AppPage::focus:
        return QStringLiteral("Focus");
    case AppPage::settings:
        return QStringLiteral("Settings");
    }
    return QString();
}
} // namespace

AppNavigationManager::AppNavigationManager(QObject* parent)
    : QObject(parent)
{
}

void AppNavigationManager::setCurrentPage(AppPage page)
{
    if (!isCase(page))
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void AppNavigationManager::setPreviousPage(std::optional<AppPage> page)
{
    m_previousPage = page;
    emit previousPageChanged();
}

void AppNavigationManager::setNavigationHistory(const QList<AppPage>& history)
{
    m_navigationHistory = history;
    emit navigationHistoryChanged();
}

void AppNavigationManager::setIsTransitioning(bool transitioning)
{
    m_isTransitioning = transitioning;
    emit isTransitioningChanged();
}

void AppNavigationManager::setTransitionDirection(TransitionDirection direction)
{
    m_transitionDirection = direction;
    emit transitionDirectionChanged();
}

void AppNavigationManager::navigate(AppPage page, bool animated)
{
    // Asking for the page already shown changes nothing: no signal, no history entry and no
    // transition.
    if (!isCase(page) || page == m_currentPage)
        return;
    // The enumeration's order is the navigation order.
    setTransitionDirection(page > m_currentPage ? TransitionDirection::forward : TransitionDirection::backward);
    if (m_transitionAnimated != animated) {
        m_transitionAnimated = animated;
        emit transitionAnimatedChanged();
    }
    performNavigation(page);
}

void AppNavigationManager::performNavigation(AppPage page)
{
    setIsTransitioning(true);
    if (page != m_currentPage) {
        setPreviousPage(m_currentPage);
        addToHistory(page);
    }
    setCurrentPage(page);
    // Each change ends its own transition; a quicker second change is cleared by the first.
    Scheduler::current().postAfter(transitionSeconds, this, [this] { setIsTransitioning(false); });
    Log::line(QStringLiteral("🧭 Navigated to: ") + logName(page));
}

void AppNavigationManager::addToHistory(AppPage page)
{
    // The list starts with the clock page, so the tenth navigation makes 11 entries and drops the
    // oldest. One entry goes for each one added, so a longer list set from outside keeps its
    // length.
    m_navigationHistory.append(page);
    if (m_navigationHistory.size() > maxHistory)
        m_navigationHistory.removeFirst();
    emit navigationHistoryChanged();
}

} // namespace vorela
