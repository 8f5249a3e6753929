#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The tables of a project database, in creation order. Table and column names are fixed
// identifiers of the program; statements build on these and on nothing typed by a user.
struct TDbColumn
{
    const char *name = nullptr;
    const char *type = nullptr;         // declared type as written in the table definition
    const char *defaultValue = nullptr; // SQL literal, or none
};

struct TDbTable
{
    const char *name = nullptr;
    std::vector<TDbColumn> columns; // the first is always ID INTEGER PRIMARY KEY
};

// An index over the column that links rows to their parent (a screen's programs, a
// program's regions): reading a project looks rows up by it once per parent, which without
// an index reads the whole table each time. Readers that do not know it are not affected.
struct TDbIndex
{
    const char *name;
    const char *table;
    const char *parentColumn; // indexed together with ID, the order rows are read in
};

class TDbSchema
{
public:
    // Raised whenever a build adds columns, so a file shows what it was migrated to.
    static constexpr int kVersion = 2;

    static const std::vector<TDbTable> &Tables();
    static const TDbTable *FindTable(const QString &name); // case-insensitive; null if none

    static const std::vector<TDbIndex> &Indexes();

    // temporary: the table of the connection's own temporary schema, in memory only.
    static QString CreateStatement(const TDbTable &table, bool temporary = false);
    static QString CreateStatement(const TDbIndex &index);
    static QString AddColumnStatement(const TDbTable &table, const TDbColumn &column);
};
