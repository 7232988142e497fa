#pragma once

#include "model/Enums.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vorela {

// The motivational quote on display: a category drawn among the user's selection, an index
// walked on a timer, "{name}" filled in, and the position kept across runs.
class QuotesManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("QuotesManager is created by the application")
    Q_PROPERTY(QString currentQuote READ currentQuote NOTIFY currentQuoteChanged)
    // QML sees no name as the empty text.
    Q_PROPERTY(QString userName READ userNameText WRITE setUserNameText NOTIFY userNameChanged)
    Q_PROPERTY(bool usePersonalization READ usePersonalization WRITE setUsePersonalization
                   NOTIFY usePersonalizationChanged)
    Q_PROPERTY(double quoteInterval READ quoteInterval WRITE setQuoteInterval NOTIFY quoteIntervalChanged)

public:
    static inline const QString quotesKey = QStringLiteral("QuotesManager.currentQuoteIndex");
    static inline const QString lastUpdateKey = QStringLiteral("QuotesManager.lastUpdateTime");
    static inline const QString categoryKey = QStringLiteral("QuotesManager.currentCategory");

    // Picks a position in 0..count-1; tests install a fixed sequence.
    using RandomIndex = std::function<qsizetype(qsizetype count)>;

    explicit QuotesManager(QObject* parent = nullptr);
    // Construction draws a category at once; tests that fix the draw pass their source here.
    explicit QuotesManager(RandomIndex random, QObject* parent = nullptr);
    ~QuotesManager() override;

    QString currentQuote() const { return m_currentQuote; }
    std::optional<QString> userName() const { return m_userName; }
    void setUserName(std::optional<QString> name);
    bool usePersonalization() const { return m_usePersonalization; }
    void setUsePersonalization(bool on);
    double quoteInterval() const { return m_quoteInterval; }
    void setQuoteInterval(double seconds);

    QString userNameText() const { return m_userName.value_or(QString()); }
    void setUserNameText(const QString& name);

    Q_INVOKABLE void startTimer();
    Q_INVOKABLE void updateQuote(bool force);

signals:
    void currentQuoteChanged();
    void userNameChanged();
    void usePersonalizationChanged();
    void quoteIntervalChanged();

private:
    void nextQuote();
    QList<QuoteCategory> selectedCategories() const;
    void loadState();
    void saveState();
    void setCurrentQuote(const QString& quote);

    QString m_currentQuote;
    ScheduledTask m_timer;
    double m_quoteInterval = 1800;
    std::optional<QString> m_userName;
    bool m_usePersonalization = true;
    qint64 m_currentIndex = 0;
    QuoteCategory m_currentCategory = QuoteCategory::motivation;
    RandomIndex m_random;
};

} // namespace vorela
