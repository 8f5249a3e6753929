/*
 * Picks card-file options per job, filled by position in the field order of TCardFileOptions.
 */
#include "files/uBinaryFilesManager.h"

#include "config/uCardModelInfo.h"

TCardFileOptions BinaryFilesManager::ForUpload(const TCardModelInfo &model)
{
    return {false, model.BigEndianPixels};
}

TCardFileOptions BinaryFilesManager::ForDriveExport()
{
    return {true, false};
}
