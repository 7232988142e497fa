/*
 * Holds query results in compact form and converts dates to and from stored seconds. The query
 * engine sets the column names and then appends cells row by row, with text and blob contents
 * going into one shared buffer. A row is just an index into that shared data, and its typed
 * getters all find their cell by column name through one lookup.
 */
#include "storage/SqlValue.h"

namespace vorela {

namespace {
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
constexpr qint64 kMinSeconds = -62135596800LL;
constexpr qint64 kMaxSeconds = 253402300799LL;

using Kind = detail::SqlCell::Kind;
} // namespace

// Searches from the last column back, so the later of two equal names wins, and skips absent
// cells, so an earlier present one can still be found. Cells lie row after row: with 3 columns,
// row 2 occupies cells 6 to 8.
const detail::SqlCell* SqlRow::cell(QStringView column) const
{
    if (!m_data)
        return nullptr;
    const std::size_t columns = m_data->columns;
    const detail::SqlCell* cells = m_data->cells.data() + m_row * columns;
    for (std::size_t i = columns; i-- > 0;) {
        if (cells[i].kind != Kind::absent && m_data->names[i] == column)
            return &cells[i];
    }
    return nullptr;
}

// Only for text and blob cells: in other kinds the union holds a number, not an offset. The view
// points into the shared buffer, so it must not outlive the result data.
QByteArrayView SqlRow::bytes(const detail::SqlCell& cell) const
{
    return QByteArrayView(m_data->bytes.data() + cell.offset, qsizetype(cell.size));
}

std::optional<SqlValue> SqlRow::value(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    if (!c)
        return std::nullopt;
    switch (c->kind) {
    case Kind::null:
        return SqlValue(SqlNull{});
    case Kind::integer:
        return SqlValue(c->integer);
    case Kind::real:
        return SqlValue(c->real);
    case Kind::text:
        return SqlValue(QString::fromUtf8(bytes(*c)));
    case Kind::blob:
        return SqlValue(bytes(*c).toByteArray());
    case Kind::absent:
        break;
    }
    return std::nullopt;
}

// The typed getters never convert: an integer stored as TEXT, or a REAL such as 5.0, gives no
// value here.
std::optional<qint64> SqlRow::integer(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::integer ? std::optional(c->integer) : std::nullopt;
}

std::optional<double> SqlRow::real(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::real ? std::optional(c->real) : std::nullopt;
}

std::optional<QString> SqlRow::text(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::text ? std::optional(QString::fromUtf8(bytes(*c))) : std::nullopt;
}

std::optional<QByteArrayView> SqlRow::utf8(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::text ? std::optional(bytes(*c)) : std::nullopt;
}

std::optional<QByteArray> SqlRow::blob(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::blob ? std::optional(bytes(*c).toByteArray()) : std::nullopt;
}

// False for an absent column as well as for a value, so false alone does not prove that a value
// exists.
bool SqlRow::isNull(QStringView column) const
{
    const detail::SqlCell* c = cell(column);
    return c && c->kind == Kind::null;
}

QList<QString> SqlRow::columns() const
{
    QList<QString> out;
    if (!m_data)
        return out;
    for (std::size_t i = 0; i < m_data->columns; ++i) {
        const QString& name = m_data->names[i];
        if (m_data->cells[m_row * m_data->columns + i].kind != Kind::absent && !out.contains(name))
            out.append(name);
    }
    return out;
}

SqlRows::SqlRows()
    : m_data(std::make_shared<detail::SqlResultData>())
{
}

qsizetype SqlRows::size() const
{
    // Without columns there is nothing to divide by. A row still being filled is not counted: 7
    // cells in 3 columns make 2 rows.
    return m_data->columns == 0 ? 0 : qsizetype(m_data->cells.size() / m_data->columns);
}

void SqlRows::setColumns(std::vector<QString> names)
{
    // The count is taken before the names are moved away. It must be set before rows are read,
    // since it is the stride between them.
    m_data->columns = names.size();
    m_data->names = std::move(names);
}

void SqlRows::addNull()
{
    m_data->cells.emplace_back().kind = Kind::null;
}

void SqlRows::addInteger(qint64 value)
{
    detail::SqlCell& c = m_data->cells.emplace_back();
    c.kind = Kind::integer;
    c.integer = value;
}

void SqlRows::addReal(double value)
{
    detail::SqlCell& c = m_data->cells.emplace_back();
    c.kind = Kind::real;
    c.real = value;
}

void SqlRows::addText(const char* utf8, std::size_t size)
{
    detail::SqlCell& c = m_data->cells.emplace_back();
    c.kind = Kind::text;
    // The offset is the buffer's length before the append: "ab" then "cde" get offsets 0 and 2. An
    // offset stays right when the growing buffer moves in memory, where a pointer would not.
    c.offset = m_data->bytes.size();
    c.size = size;
    m_data->bytes.append(utf8, size);
}

void SqlRows::addBlob(const void* data, std::size_t size)
{
    detail::SqlCell& c = m_data->cells.emplace_back();
    c.kind = Kind::blob;
    c.offset = m_data->bytes.size();
    c.size = size;
    m_data->bytes.append(static_cast<const char*>(data), size);
}

qint64 secondsSince1970(const QDateTime& date)
{
    // For instants before 1970 this cuts upward: -1500 ms gives -1, not -2.
    return date.toMSecsSinceEpoch() / 1000; // C++ division truncates toward zero
}

std::optional<QDateTime> dateFromSecondsSince1970(qint64 seconds)
{
    // Both limits are themselves accepted.
    if (seconds < kMinSeconds || seconds > kMaxSeconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace vorela
