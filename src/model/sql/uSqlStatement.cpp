/*
 * Wraps one SQLite prepared statement from preparation to its end, turning failure codes from
 * preparing, binding and stepping into TSqlError. A caller binds parameters, calls Step until it
 * returns false, and reads columns only while Step has last returned true; the column readers do
 * not check this themselves. Reset comes before a second round of bindings. Destructor and move
 * assignment both end the hold through Release, which hands the statement back to its cache or
 * finalises it.
 */
#include "sql/uSqlStatement.h"

#include "sql/uSqlError.h"
#include "sql/uSqlStatementCache.h"
#include "sql/uSqliteApi.h"

#include <type_traits>
#include <utility>

TSqlStatement::TSqlStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    if (!db)
        throw TSqlError(QStringLiteral("The database is not open."));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is dealt with here;
        // finalising null does nothing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw TSqlError(QStringLiteral("Statement failed to prepare: ") + SqliteMessage(db, rc), rc);
    }
}

TSqlStatement::TSqlStatement(sqlite3 *db, sqlite3_stmt *stmt, TSqlStatementCacheLink *home, int slot,
                             std::uint64_t generation)
    : m_db(db), m_stmt(stmt), m_home(home), m_slot(slot), m_generation(generation)
{
}

TSqlStatement::~TSqlStatement()
{
    Release();
}

// Leaves other without statement or home, so its destructor has nothing to return and the slot
// comes back only once.
TSqlStatement::TSqlStatement(TSqlStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_home(std::exchange(other.m_home, nullptr)), m_slot(std::exchange(other.m_slot, -1)), m_generation(other.m_generation),
      m_keepPosition(other.m_keepPosition)
{
}

TSqlStatement &TSqlStatement::operator=(TSqlStatement &&other) noexcept
{
    if (this != &other) {
        Release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_home = std::exchange(other.m_home, nullptr);
        m_slot = std::exchange(other.m_slot, -1);
        m_generation = other.m_generation;
        m_keepPosition = other.m_keepPosition;
    }
    return *this;
}

void TSqlStatement::Release() noexcept
{
    // Both members are emptied first, so a second call finds nothing to do.
    sqlite3_stmt *stmt = std::exchange(m_stmt, nullptr);
    TSqlStatementCacheLink *home = std::exchange(m_home, nullptr);
    if (home && home->Cache && stmt)
        home->Cache->GiveBack(m_slot, m_generation, stmt, m_keepPosition);
    else if (stmt)
        sqlite3_finalize(stmt);
    // Comes last because dropping the final hold deletes the link, whose Cache is read above.
    if (home)
        home->Drop();
}

void TSqlStatement::Check(int rc, const char *what) const
{
    if (rc != SQLITE_OK)
        throw TSqlError(QLatin1String(what) + QStringLiteral(": ") + SqliteMessage(m_db, rc), rc);
}

// Allowed only before the first Step or after Reset: otherwise SQLite answers SQLITE_MISUSE, as it
// answers SQLITE_RANGE for an index the statement lacks, and Check throws.
void TSqlStatement::Bind(int index, const TSqlValue &value)
{
    if (!m_stmt)
        throw TSqlError(QStringLiteral("Bind on a finished statement."));
    const int rc = std::visit(
        [&](const auto &v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return sqlite3_bind_null(m_stmt, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return sqlite3_bind_int64(m_stmt, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(m_stmt, index, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                const QByteArray utf8 = v.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this
                // branch returns.
                return sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()),
                                         SQLITE_TRANSIENT);
            } else {
                // An empty blob is still a blob, not NULL.
                return sqlite3_bind_blob(m_stmt, index, v.isEmpty() ? "" : v.constData(),
                                         int(v.size()), SQLITE_TRANSIENT);
            }
        },
        value);
    Check(rc, "Parameter binding failed");
}

void TSqlStatement::BindAll(std::initializer_list<TSqlValue> values)
{
    int index = 1;
    for (const TSqlValue &v : values)
        Bind(index++, v);
}

bool TSqlStatement::Step()
{
    if (!m_stmt)
        throw TSqlError(QStringLiteral("Step on a finished statement."));
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw TSqlError(QStringLiteral("Statement failed: ") + SqliteMessage(m_db, rc), rc);
}

// Steps to the end because a statement has done all its work only at SQLITE_DONE; rows it does
// return are dropped.
void TSqlStatement::Execute()
{
    while (Step()) {
    }
}

void TSqlStatement::Reset()
{
    // The return code is ignored: it repeats the error of the last step, which Step has already
    // thrown.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool TSqlStatement::OnRow() const
{
    return m_stmt && sqlite3_stmt_busy(m_stmt) != 0;
}

int TSqlStatement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString TSqlStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Ask this before Text or Blob reads the column, as SQLite leaves the type undefined after a
// conversion.
bool TSqlStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// NULL reads as 0, the same as a stored 0; NullableInt64 tells them apart.
std::int64_t TSqlStatement::Int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::optional<std::int64_t> TSqlStatement::NullableInt64(int column) const
{
    sqlite3_value *value = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

// Keeps the low 32 bits of a larger integer: 4294967297 reads as 1.
int TSqlStatement::Int(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

double TSqlStatement::Real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString TSqlStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // Asked after the text, so that it counts the bytes of the UTF-8 form; with the size given, an
    // embedded zero byte does not end the string.
    const int size = sqlite3_column_bytes(m_stmt, column);
    return text ? QString::fromUtf8(text, size) : QString();
}

std::optional<QUtf8StringView> TSqlStatement::NullableUtf8(int column) const
{
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return text ? QUtf8StringView(text, size) : QUtf8StringView();
}

// Copies the bytes out of SQLite's memory. SQLite gives a null pointer for an empty blob as well
// as for NULL, so both return an empty array and only IsNull separates them.
QByteArray TSqlStatement::Blob(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
}
