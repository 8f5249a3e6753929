#pragma once

#include "uGridTable.h"

#include <QByteArray>
#include <QString>

// The file of a table item (".cgr"): JSON in UTF-8,
//   {"format": "pavix-table", "version": 1, "columnWidths": [..], "rowHeights": [..],
//    "cells": [[{"text", "font", "size", "bold", "italic", "underline", "color",
//                "background", "align", "valign", "left", "top", "right", "bottom"}, ..], ..]}
// with colours as "#rrggbb", alignments "start" | "centre" | "end" and each edge
// {"width", "color"}. Reading takes what it understands and keeps every value within its
// limits; a file that is not such a table raises TTextException naming it.
class TGridFile
{
public:
    static QByteArray ToJson(const TGridTable &table);
    static TGridTable FromJson(const QByteArray &json, const QString &fileName);
    static TGridTable Load(const QString &fileName);
    // Written beside the target and renamed over it; raises TTextException on failure.
    static void Save(const TGridTable &table, const QString &fileName);
};
