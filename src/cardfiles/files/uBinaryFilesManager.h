#pragma once

#include "uCardFileOptions.h"

struct TCardModelInfo;

// The choices each kind of job makes for its card files, in one place. A job asks here
// once and hands the options to every file it builds.
class BinaryFilesManager
{
public:
    // Upload to a card (send worker, GPRS cluster upload): one copy, pixel words in the
    // byte order of the card's model.
    static TCardFileOptions ForUpload(const TCardModelInfo &model);
    // Removable drive: every member twice, big-endian then little-endian pixel words.
    static TCardFileOptions ForDriveExport();
};
