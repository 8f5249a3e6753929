#pragma once

class TSqlConnection;

// A transaction that rolls back unless Commit was called: leaving a scope by an exception
// never keeps half a write.
class TSqlTransaction
{
public:
    explicit TSqlTransaction(const TSqlConnection &connection);
    ~TSqlTransaction();
    TSqlTransaction(const TSqlTransaction &) = delete;
    TSqlTransaction &operator=(const TSqlTransaction &) = delete;

    void Commit();
    void Rollback();
    bool IsActive() const { return m_active; }

private:
    const TSqlConnection &m_connection;
    bool m_active = false;
};
