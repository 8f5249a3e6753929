/*
 * Keeps prepared statements in slots so that a text used again need not be prepared again. Take
 * marks a slot as lent and returns a TSqlStatement carrying slot number, generation and link; when
 * that object ends, it comes back through GiveBack. Clear starts a new generation, which lets
 * GiveBack recognise statements of an earlier one. The counted link outlives the cache while
 * borrowers remain and tells them whether it still exists.
 */
#include "sql/uSqlStatementCache.h"

#include "sql/uSqliteApi.h"

#include <algorithm>

std::shared_ptr<TSqlStatementCache> TSqlStatementCache::Create(std::size_t capacity)
{
    return std::shared_ptr<TSqlStatementCache>(new TSqlStatementCache(capacity));
}

TSqlStatementCache::TSqlStatementCache(std::size_t capacity)
    : m_capacity(capacity), m_link(new TSqlStatementCacheLink{this, 1})
{
    m_recent.fill(-1);
}

namespace {

// Spreads addresses over the places: 0x12340 gives 0x1234 ^ 0x12 = 0x1226, which modulo 64 is 38.
// Two texts may share a place, so Find checks the slot it names.
std::size_t PlaceOf(const QChar *characters, std::size_t places)
{
    const auto at = reinterpret_cast<std::uintptr_t>(characters);
    return ((at >> 4) ^ (at >> 12)) % places;
}

} // namespace

TSqlStatementCache::~TSqlStatementCache()
{
    Clear();
    // Statements still lent out finalise themselves.
    m_link->Cache = nullptr;
    // Gives up the hold counted at construction; the last borrower to drop its own deletes the
    // link.
    m_link->Drop();
}

int TSqlStatementCache::Find(const QString &sql) const
{
    // A copy of the slot's own text shares its characters, which the slot keeps alive.
    const QChar *const characters = sql.constData();
    const qsizetype size = sql.size();
    const int count = int(m_slots.size());
    const auto same = [&](int i) {
        const QString &known = m_slots[std::size_t(i)].Sql;
        return known.constData() == characters && known.size() == size && known.isSharedWith(sql);
    };
    int &recent = m_recent[PlaceOf(characters, kRecentPlaces)];
    if (recent >= 0 && recent < count && same(recent))
        return recent;
    for (int i = 0; i < count; ++i) {
        if (same(i)) {
            recent = i;
            return i;
        }
    }
    // Catches an equal text built anew. Its place is not remembered, because the quick test
    // accepts only the characters the slot itself shares.
    for (int i = 0; i < count; ++i) {
        if (m_slots[std::size_t(i)].Sql.size() == size && m_slots[std::size_t(i)].Sql == sql)
            return i;
    }
    return -1;
}

TSqlStatement TSqlStatementCache::Take(sqlite3 *db, const QString &sql)
{
    if (db != m_db) {
        // Statements belong to the connection that prepared them.
        Clear();
        m_db = db;
    }
    const int found = Find(sql);
    if (found >= 0 && !m_slots[std::size_t(found)].Lent) {
        TSlot &slot = m_slots[std::size_t(found)];
        // A statement may be read on from its row only if the connection has changed no rows
        // since: returned at a count of 10 and taken at 11, it starts afresh.
        if (sqlite3_stmt_busy(slot.Stmt) && slot.Changes != sqlite3_total_changes(db)) {
            sqlite3_reset(slot.Stmt);
            sqlite3_clear_bindings(slot.Stmt);
        }
        slot.Lent = true;
        m_link->Hold();
        return TSqlStatement(db, slot.Stmt, m_link, found, m_generation);
    }
    TSqlStatement fresh(db, sql);
    // A nested use of a text keeps its statement only while it runs.
    if (found < 0 && m_slots.size() < m_capacity) {
        // The slot is added before fresh gets its home: if push_back throws, fresh still finalises
        // its own statement.
        m_slots.push_back(TSlot{sql, fresh.m_stmt, true, 0});
        m_link->Hold();
        fresh.m_home = m_link;
        fresh.m_slot = int(m_slots.size()) - 1;
        fresh.m_generation = m_generation;
    }
    return fresh;
}

void TSqlStatementCache::Clear()
{
    // Lent statements are finalised by their borrowers: their generation is over.
    for (const TSlot &slot : std::as_const(m_slots)) {
        if (!slot.Lent)
            sqlite3_finalize(slot.Stmt);
    }
    m_slots.clear();
    m_recent.fill(-1);
    // A statement lent from slot 3 before this must not land in the slot 3 filled afterwards; the
    // differing generation makes GiveBack finalise it.
    ++m_generation;
    m_db = nullptr;
}

void TSqlStatementCache::GiveBack(int slot, std::uint64_t generation, sqlite3_stmt *stmt, bool keepPosition) noexcept
{
    TSlot *home = generation == m_generation && slot >= 0 && std::size_t(slot) < m_slots.size()
                      ? &m_slots[std::size_t(slot)]
                      : nullptr;
    if (!home || home->Stmt != stmt || !home->Lent) {
        sqlite3_finalize(stmt);
        return;
    }
    if (!keepPosition) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    home->Lent = false;
    home->Changes = m_db ? sqlite3_total_changes(m_db) : 0;
}

void TSqlStatementCache::ResetIdle()
{
    for (const TSlot &slot : std::as_const(m_slots)) {
        // Lent statements are passed over, as their borrowers may be in the middle of reading
        // rows.
        if (!slot.Lent && sqlite3_stmt_busy(slot.Stmt))
            sqlite3_reset(slot.Stmt);
    }
}

std::size_t TSqlStatementCache::IdleCount() const
{
    return std::size_t(std::count_if(m_slots.begin(), m_slots.end(), [](const TSlot &slot) { return !slot.Lent; }));
}
