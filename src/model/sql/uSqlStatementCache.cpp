#include "sql/uSqlStatementCache.h"

#include "sql/uSqliteApi.h"

std::shared_ptr<TSqlStatementCache> TSqlStatementCache::Create(std::size_t capacity)
{
    return std::shared_ptr<TSqlStatementCache>(new TSqlStatementCache(capacity));
}

TSqlStatementCache::~TSqlStatementCache()
{
    Clear();
}

TSqlStatement TSqlStatementCache::Take(sqlite3 *db, const QString &sql)
{
    if (db != m_db) {
        // Statements belong to the connection that prepared them.
        Clear();
        m_db = db;
    }
    const auto idle = m_idle.find(sql);
    if (idle != m_idle.end()) {
        sqlite3_stmt *stmt = idle.value().Stmt;
        if (sqlite3_stmt_busy(stmt) && idle.value().Changes != sqlite3_total_changes(db)) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        m_idle.erase(idle);
        return TSqlStatement(db, stmt, weak_from_this(), sql, m_generation);
    }
    TSqlStatement fresh(db, sql);
    fresh.m_home = weak_from_this();
    fresh.m_key = sql;
    fresh.m_generation = m_generation;
    return fresh;
}

void TSqlStatementCache::Clear()
{
    for (const TIdle &idle : std::as_const(m_idle))
        sqlite3_finalize(idle.Stmt);
    m_idle.clear();
    ++m_generation;
    m_db = nullptr;
}

void TSqlStatementCache::GiveBack(const QString &sql, std::uint64_t generation, sqlite3_stmt *stmt,
                                  bool keepPosition) noexcept
{
    const bool keep = generation == m_generation && m_idle.size() < qsizetype(m_capacity) && !m_idle.contains(sql);
    if (!keep) {
        sqlite3_finalize(stmt);
        return;
    }
    if (!keepPosition) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    m_idle.insert(sql, TIdle{stmt, m_db ? sqlite3_total_changes(m_db) : 0});
}

void TSqlStatementCache::ResetIdle()
{
    for (const TIdle &idle : std::as_const(m_idle)) {
        if (sqlite3_stmt_busy(idle.Stmt))
            sqlite3_reset(idle.Stmt);
    }
}
