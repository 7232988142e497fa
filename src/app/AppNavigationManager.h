#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

// The main window's pages, in navigation order.
enum class AppPage { clock, focus, settings };

QString pageName(AppPage page);                           // "clock", "focus", "settings"
std::optional<AppPage> pageFromName(const QString& name); // exact names only

// Which page the main window shows, with the previous page, a short history and the
// direction of the last change. Pages reach QML by name.
class AppNavigationManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppNavigationManager is created by the application")
    Q_PROPERTY(QString currentPage READ currentPageName WRITE setCurrentPageName NOTIFY currentPageChanged)
    Q_PROPERTY(QString previousPage READ previousPageName NOTIFY previousPageChanged)
    Q_PROPERTY(QStringList navigationHistory READ navigationHistoryNames NOTIFY navigationHistoryChanged)
    Q_PROPERTY(bool isTransitioning READ isTransitioning WRITE setIsTransitioning NOTIFY isTransitioningChanged)
    Q_PROPERTY(QString transitionDirection READ transitionDirectionName NOTIFY transitionDirectionChanged)
    // Whether the last change asked for the page spring; the views animate with it when set.
    Q_PROPERTY(bool transitionAnimated READ transitionAnimated NOTIFY transitionAnimatedChanged)

public:
    enum class TransitionDirection { forward, backward, none };

    static constexpr int maxHistory = 10;
    static constexpr double transitionSeconds = 0.6;

    explicit AppNavigationManager(QObject* parent = nullptr);

    AppPage currentPage() const { return m_currentPage; }
    std::optional<AppPage> previousPage() const { return m_previousPage; }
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

    void navigate(AppPage page, bool animated);
    // The same by page name; an unknown name is ignored.
    Q_INVOKABLE void navigate(const QString& page, bool animated = true);

    QString currentPageName() const { return pageName(m_currentPage); }
    void setCurrentPageName(const QString& name);
    QString previousPageName() const { return m_previousPage ? pageName(*m_previousPage) : QString(); }
    QStringList navigationHistoryNames() const;
    QString transitionDirectionName() const;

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
