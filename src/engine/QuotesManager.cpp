#include "QuotesManager.h"

#include "QuoteTable.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QRandomGenerator>

#include <cmath>
#include <variant>

namespace vorela {

namespace {

const QString refreshIntervalKey = QStringLiteral("quoteRefreshInterval");
const QString personalizationKey = QStringLiteral("enablePersonalizedQuotes");
const QString selectedCategoriesKey = QStringLiteral("selectedQuoteCategories");
const QString placeholder = QStringLiteral("{name}");
constexpr qint64 defaultRefreshMinutes = 5;

// The refresh interval as the settings keep it: whole minutes. Anything else, and a period
// under a minute that would spin the timer, gives the default.
double storedQuoteInterval()
{
    qint64 minutes = defaultRefreshMinutes;
    if (const auto value = UserDefaults::standard().objectForKey(refreshIntervalKey)) {
        if (const auto* whole = std::get_if<qint64>(&*value))
            minutes = *whole;
        else if (const auto* number = std::get_if<double>(&*value);
                 number && std::isfinite(*number) && std::trunc(*number) == *number
                 && std::abs(*number) < 1e15)
            minutes = static_cast<qint64>(*number);
    }
    if (minutes < 1)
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
    m_usePersonalization = UserDefaults::standard().boolForKey(personalizationKey);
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
    const QStringList names = UserDefaults::standard()
                                  .stringArrayForKey(selectedCategoriesKey)
                                  .value_or(QStringList{QStringLiteral("motivation"), QStringLiteral("focus"),
                                                        QStringLiteral("productivity")});
    QList<QuoteCategory> categories;
    for (const QString& name : names)
        if (const auto category = quoteCategoryFromStoredName(name))
            categories.append(*category);
    return categories;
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
    UserDefaults& defaults = UserDefaults::standard();
    // Only a stored integer counts; a text or any other kind reads as 0.
    const std::optional<UserDefaults::Value> index = defaults.objectForKey(quotesKey);
    const qint64* storedIndex = index ? std::get_if<qint64>(&*index) : nullptr;
    m_currentIndex = storedIndex ? *storedIndex : 0;
    const QDateTime lastUpdate = lastUpdateTime();
    m_currentCategory = quoteCategoryFromStoredName(defaults.stringForKey(categoryKey).value_or(QStringLiteral("motivation")))
                            .value_or(QuoteCategory::motivation);
    if (secondsSince(lastUpdate) > m_quoteInterval)
        nextQuote();
}

void QuotesManager::saveState()
{
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setInteger(quotesKey, m_currentIndex);
    defaults.setDate(lastUpdateKey, Clock::current().now());
    defaults.setString(categoryKey, storedName(m_currentCategory));
}

void QuotesManager::setCurrentQuote(const QString& quote)
{
    m_currentQuote = quote;
    emit currentQuoteChanged();
}

} // namespace vorela
