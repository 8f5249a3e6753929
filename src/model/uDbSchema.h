#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The tables of a project database, in creation order. Table and column names are fixed
// identifiers of the program; statements build on these and on nothing typed by a user.
struct TDbColumn
{
    const char *name;
    const char *type;              // declared type as written in the table definition
    const char *defaultValue = nullptr; // SQL literal, or none
};

struct TDbTable
{
    const char *name;
    std::vector<TDbColumn> columns; // the first is always ID INTEGER PRIMARY KEY
};

class TDbSchema
{
public:
    // Raised whenever a build adds columns, so a file shows what it was migrated to.
    static constexpr int kVersion = 2;

    static const std::vector<TDbTable> &Tables();
    static const TDbTable *FindTable(const QString &name); // case-insensitive; null if none

    static QString CreateStatement(const TDbTable &table);
    static QString AddColumnStatement(const TDbTable &table, const TDbColumn &column);
};
