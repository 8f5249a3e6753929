/*
 * Picks file options: uploads follow the model's BigEndianPixels, drive exports are fixed.
 */
#include "uBinaryFilesManager.h"

#include "uCardModelInfo.h"

TCardFileOptions BinaryFilesManager::ForUpload(const TCardModelInfo &model)
{
    return {false, model.BigEndianPixels};
}

TCardFileOptions BinaryFilesManager::ForDriveExport()
{
    return {true, false};
}
