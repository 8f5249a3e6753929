#pragma once

#include "uReadReport.h"

#include <QtGlobal>

class Tdm;
class TGprsParameterInfo;

// The GprsParams rows of a GPRS parameter object (the object itself lives below the model,
// where the cluster data uses it too).
class TGprsParamsRow
{
public:
    // One row under the given id; raises TSqlError when it fails.
    static void SaveToDb(const Tdm &db, qint32 id, const TGprsParameterInfo &info);
    // Reads the row into the object without events; a missing row keeps its values and is
    // reported; false when no row was read.
    static bool LoadFromDb(const Tdm &db, qint32 id, TGprsParameterInfo &info, TReadReport &report);
};
