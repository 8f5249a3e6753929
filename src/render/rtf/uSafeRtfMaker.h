#pragma once

#include "uRtfMaker.h"

#include <mutex>

// The maker as card builds use it from their worker threads. An RtfMaker needs no window
// here, so each call runs on the caller's thread; the lock only keeps one proxy shared by
// several threads consistent. Errors (an alignment out of range) reach the caller as the
// maker raised them.
class SafeRtfMaker
{
public:
    SafeRtfMaker(bool singleLine, bool measureExtras, const TColorFilterOptions &options);

    int SetRtfText(const QString &rtf, int width, int continuous, int height);
    int LoadRtfFile(const QString &fileName, int width, int height, int continuous, int pageNumber,
                    IOfficePages *office);
    std::vector<TLedBitmap> RenderLinePages(int alignment);
    // One screen (1-based), for a caller that packs the screens one by one and need not
    // hold them all; null outside 1..page count.
    TLedBitmap RenderLinePage(int screenNumber, int alignment);
    std::vector<TLedBitmap> RenderPages(int alignment, int continuous);
    int GetTrailingGap();
    int GetLastPageHeight();

private:
    std::mutex m_lock;
    RtfMaker m_maker;
};
