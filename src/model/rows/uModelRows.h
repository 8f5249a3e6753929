#pragma once

#include "uReadReport.h"
#include "regions/uRegionFont.h"
#include "rows/uRowAccess.h"

#include <functional>
#include <utility>
#include <vector>

class Tdm;

// Column-value pairs of one row, so that shared columns can be joined to a kind's own.
using TRowValues = std::vector<std::pair<const char *, TSqlValue>>;

class ModelRows
{
public:
    // Inserts one row; raises TSqlError when it fails.
    static void Insert(const Tdm &db, const char *table, const TRowValues &values);
    // The font columns of the region tables.
    static TRowValues FontValues(const TRegionFont &font);
    static const std::vector<TColumnName> &FontColumns();
    // Reads the six font columns starting at column First. A size no font is drawn at
    // (0, say) keeps the region's own size, and the report names the region and both
    // sizes.
    static void ReadFont(TRowReader &reader, int first, TRegionFont &font, const QString &regionName);
    // Copies an object through a private database in memory, never the user's file: Save
    // writes it under a fresh id of Table in one transaction, Load reads it into the copy.
    // Raises TModelError with what could not be read back.
    static void CopyThroughScratch(const char *table, const std::function<void(const Tdm &, int)> &save,
                                   const std::function<void(const Tdm &, int, TReadReport &)> &load);
    // Lets the interface thread serve its pending events (user input excluded) during a
    // long save or open: at most every few milliseconds, not for every row.
    static void KeepResponsive();
    // Length in bytes of a text in the card's ANSI code page (GBK).
    static int AnsiByteLength(const QString &text);
};
