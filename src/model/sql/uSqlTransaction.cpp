#include "sql/uSqlTransaction.h"

#include "sql/uSqlConnection.h"

TSqlTransaction::TSqlTransaction(const TSqlConnection &connection)
    : m_connection(connection)
{
    m_connection.Execute(QStringLiteral("begin transaction"));
    m_active = true; // NOLINT(cppcoreguidelines-prefer-member-initializer): once begun
}

TSqlTransaction::~TSqlTransaction()
{
    if (m_active) {
        try {
            Rollback();
        } catch (...) {
            // A failed roll-back leaves SQLite to undo the journal at the next open.
        }
    }
}

void TSqlTransaction::Commit()
{
    m_connection.Execute(QStringLiteral("commit transaction"));
    m_active = false;
}

void TSqlTransaction::Rollback()
{
    m_active = false;
    m_connection.Execute(QStringLiteral("rollback transaction"));
}
