#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vorela {

// SQL NULL, both as a parameter and as a value read from a row.
struct SqlNull{
    bool operator==(const SqlNull&) const = default;
};

// One value of a result row, by SQLite storage class: INTEGER, FLOAT, TEXT, BLOB, NULL.
using SqlValue = std::variant<SqlNull, qint64, double, QString, QByteArray>;

namespace detail {
struct SqlCell {
    enum class Kind : unsigned char { absent, null, integer, real, text, blob };
    Kind kind = Kind::absent;
    union {
        qint64 integer = 0;
        double real;
        std::size_t offset; // of the bytes of a text or blob
    };
    std::size_t size = 0;
};

// All rows of one result: cells row by row, texts and blobs in one buffer. Reading a large
// result must not cost an allocation per value.
struct SqlResultData {
    std::vector<QString> names;
    std::vector<SqlCell> cells;
    std::string bytes;
    std::size_t columns = 0;
};
} // namespace detail

// One result row: column name -> value. A TEXT or BLOB whose data SQLite does not supply (a
// zero-length blob) is absent; of two columns with one name the later present one wins.
// Copies share the result they came from.
class SqlRow {
public:
    SqlRow() = default;

    bool contains(QStringView column) const { return cell(column) != nullptr; }
    // The value under that name, whatever its kind.
    std::optional<SqlValue> value(QStringView column) const;

    // The value when it is present and of that kind.
    std::optional<qint64> integer(QStringView column) const;
    std::optional<double> real(QStringView column) const;
    std::optional<QString> text(QStringView column) const;
    // A text's UTF-8 bytes without decoding them; valid while this row lives.
    std::optional<QByteArrayView> utf8(QStringView column) const;
    std::optional<QByteArray> blob(QStringView column) const;
    bool isNull(QStringView column) const;

    // Names of the values present, each once, in column order.
    QList<QString> columns() const;

private:
    friend class SqlRows;
    SqlRow(std::shared_ptr<const detail::SqlResultData> data, std::size_t row)
        : m_data(std::move(data))
        , m_row(row)
    {
    }
    const detail::SqlCell* cell(QStringView column) const;
    QByteArrayView bytes(const detail::SqlCell& cell) const;

    std::shared_ptr<const detail::SqlResultData> m_data;
    std::size_t m_row = 0;
};

// The rows of one query, in the order SQLite produced them.
class SqlRows {
public:
    SqlRows();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    SqlRow at(qsizetype index) const { return SqlRow(m_data, std::size_t(index)); }
    SqlRow operator[](qsizetype index) const { return at(index); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SqlRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SqlRow;
        const_iterator() = default;
        SqlRow operator*() const { return m_rows->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_index;
            return old;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        friend class SqlRows;
        const_iterator(const SqlRows* rows, qsizetype index)
            : m_rows(rows)
            , m_index(index)
        {
        }
        const SqlRows* m_rows = nullptr;
        qsizetype m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Building, for the query engine: set the names, then add each row's cells in column order.
    void setColumns(std::vector<QString> names);
    std::size_t columnCount() const { return m_data->columns; }
    void addAbsent() { m_data->cells.emplace_back(); }
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(const char* utf8, std::size_t size);
    void addBlob(const void* data, std::size_t size);

private:
    std::shared_ptr<detail::SqlResultData> m_data;
};

// A statement parameter. Binding: absent/null -> NULL; text -> UTF-8 (copied); integers ->
// 64-bit; double; flag -> 1/0; date -> whole seconds since 1970, fraction cut toward zero (an
// invalid date binds NULL).
class SqlParameter {
public:
    using Value = std::variant<SqlNull, QString, qint64, double, bool, QDateTime>;

    SqlParameter(std::nullopt_t)
        : m_value(SqlNull{})
    {
    }
    SqlParameter(SqlNull)
        : m_value(SqlNull{})
    {
    }
    SqlParameter(const QString& text)
        : m_value(text)
    {
    }
    SqlParameter(const char* utf8)
        : m_value(QString::fromUtf8(utf8))
    {
    }
    SqlParameter(int value)
        : m_value(qint64(value))
    {
    }
    SqlParameter(long value)
        : m_value(qint64(value))
    {
    }
    SqlParameter(qint64 value)
        : m_value(value)
    {
    }
    SqlParameter(double value)
        : m_value(value)
    {
    }
    SqlParameter(bool value)
        : m_value(value)
    {
    }
    SqlParameter(const QDateTime& date)
        : m_value(date)
    {
    }
    template <typename T>
    SqlParameter(const std::optional<T>& value)
        : m_value(value ? SqlParameter(*value).m_value : Value(SqlNull{}))
    {
    }

    const Value& value() const { return m_value; }

private:
    Value m_value;
};

using SqlParameters = QList<SqlParameter>;

// Whole seconds since 1970-01-01 UTC, the fraction dropped toward zero.
qint64 secondsSince1970(const QDateTime& date);
// The UTC instant that many seconds after 1970; no value beyond the years 1..9999, which no
// clock produces and which the calendar code cannot place.
std::optional<QDateTime> dateFromSecondsSince1970(qint64 seconds);

} // namespace vorela
