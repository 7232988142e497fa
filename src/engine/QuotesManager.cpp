#include "QuotesManager.h"

#include "QuoteTable.h"
#include "model/StoredPreference.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QRandomGenerator>

#include <cmath>

namespace vorela {

namespace {

const QString refreshIntervalKey = QStringLiteral("quoteRefreshInterval");
const QString personalizationKey = QStringLiteral("enablePersonalizedQuotes");
const QString selectedCategoriesKey = QStringLiteral("selectedQuoteCategories");
const QString placeholder = QStringLiteral("{name}");
constexpr qint64 defaultRefreshMinutes = 5;
constexpr qint64 maxRefreshMinutes = 1'000'000'000'000'000;

// The refresh interval as the settings keep it: whole minutes. Anything else, a period under a
// minute that would spin the timer, and one so long that minutes x 60 would no longer be exact
// (1e15 minutes and more) give the default.
double storedQuoteInterval()
{
    qint64 minutes = storedWholeNumber(refreshIntervalKey, defaultRefreshMinutes);
    if (minutes < 1 || minutes >= maxRefreshMinutes)
        minutes = defaultRefreshMinutes;
    return static_cast<double>(minutes) * 60.0;
}

double secondsSince(const QDateTime& moment)
{
    return static_cast<double>(moment.msecsTo(Clock::current().now())) / 1000.0;
}

QDateTime lastUpdateTime()
{
    return UserDefaults::standard().dateForKey(QuotesManager::lastUpdateKey).value_or(Clock::current().now());
}

qsizetype uniformIndex(qsizetype count)
{
    return static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<quint64>(count)));
}

} // namespace

QuotesManager::QuotesManager(QObject* parent)
    : QuotesManager(RandomIndex(uniformIndex), parent)
{
}

QuotesManager::QuotesManager(RandomIndex random, QObject* parent)
    : QObject(parent)
    , m_random(random ? std::move(random) : RandomIndex(uniformIndex))
{
    // Start with what the settings screen shows, not with fixed values.
    m_quoteInterval = storedQuoteInterval();
    m_usePersonalization = storedFlag(personalizationKey, false);
    loadState();
    updateQuote(true);
    startTimer();
}

QuotesManager::~QuotesManager()
{
    m_timer.cancel();
}

void QuotesManager::setUserName(std::optional<QString> name)
{
    m_userName = std::move(name);
    emit userNameChanged();
}

void QuotesManager::setUserNameText(const QString& name)
{
    setUserName(name.isEmpty() ? std::nullopt : std::optional<QString>(name));
}

void QuotesManager::setUsePersonalization(bool on)
{
    m_usePersonalization = on;
    emit usePersonalizationChanged();
}

void QuotesManager::setQuoteInterval(double seconds)
{
    m_quoteInterval = seconds;
    emit quoteIntervalChanged();
}

void QuotesManager::startTimer()
{
    m_timer.cancel();
    // A period of nothing would rotate without pause; the settings never ask for less than a minute.
    const double period = std::isfinite(m_quoteInterval) && m_quoteInterval >= 1 ? m_quoteInterval : 60;
    m_timer = Scheduler::current().repeating(period, this, [this] { nextQuote(); });
}

void QuotesManager::nextQuote()
{
    // The stored index can be anything: reduce it before adding so that it cannot overflow.
    m_currentIndex = (m_currentIndex % quotesPerCategory + 1) % quotesPerCategory;
    updateQuote(true);
}

QList<QuoteCategory> QuotesManager::selectedCategories() const
{
    return storedChoices<QuoteCategory>(selectedCategoriesKey)
        .value_or(QList<QuoteCategory>{QuoteCategory::motivation, QuoteCategory::focus, QuoteCategory::productivity});
}

void QuotesManager::updateQuote(bool force)
{
    const QDateTime lastUpdate = lastUpdateTime();
    const QList<QuoteCategory> categories = selectedCategories();
    if (force) {
        m_currentCategory = categories.isEmpty() ? QuoteCategory::motivation
                                                 : categories.at(m_random(categories.size()));
    } else {
        if (secondsSince(lastUpdate) <= m_quoteInterval)
            return;
        if (categories.isEmpty())
            m_currentCategory = QuoteCategory::motivation;
    }
    const QStringList* quotes = &quotesFor(m_currentCategory);
    if (quotes->isEmpty())
        quotes = &quotesFor(QuoteCategory::motivation);
    if (m_currentIndex < 0 || m_currentIndex >= quotes->size())
        m_currentIndex = 0;
    QString quote = quotes->at(static_cast<qsizetype>(m_currentIndex));
    const bool personal = m_usePersonalization && m_userName && !m_userName->isEmpty() && quote.contains(placeholder);
    quote.replace(placeholder, personal ? *m_userName : QStringLiteral("friend"));
    setCurrentQuote(quote);
    saveState();
}

void QuotesManager::loadState()
{
    // A text, a flag or a fraction reads as no index.
    m_currentIndex = storedWholeNumber(quotesKey, 0);
    const QDateTime lastUpdate = lastUpdateTime();
    m_currentCategory = storedChoice(categoryKey, QuoteCategory::motivation);
    if (secondsSince(lastUpdate) > m_quoteInterval)
        nextQuote();
}

void QuotesManager::saveState()
{
    UserDefaults::standard().setValues({
        {quotesKey, UserDefaults::Value(qint64(m_currentIndex))},
        {lastUpdateKey, UserDefaults::Value(Clock::current().now())},
        {categoryKey, UserDefaults::Value(storedName(m_currentCategory))},
    });
}

void QuotesManager::setCurrentQuote(const QString& quote)
{
    m_currentQuote = quote;
    emit currentQuoteChanged();
}

} // namespace vorela
