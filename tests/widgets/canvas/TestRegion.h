#pragma once

#include "led/uLedBitmap.h"
#include "regions/uRegionInfo.h"

#include <functional>
#include <stdexcept>

// A region whose pages are numbered pictures, so a test sees which page the canvas shows.
// Frame FailAt (1-based, 0 = never) raises, as a broken renderer would.
class TTestRegion : public TRegionInfo
{
public:
    TTestRegion(int height, int width) : TRegionInfo(TRegionKind::Text, height, width, nullptr) {}

    static TLedBitmap Page(int w, int h, int page)
    {
        TLedBitmap picture(w, h);
        picture.fill(0xFF000000u | (uint(page + 1) * 0x00102030u & 0x00FFFFFFu));
        return picture;
    }

    TLedBitmap GetNextFrame() override
    {
        ++Frames;
        if (FailAt > 0 && Frames >= FailAt)
            throw std::runtime_error("the page could not be drawn");
        if (PageLimit > 0 && Frames > PageLimit)
            return {};
        return Page(GetWidth(), GetHeight(), Frames);
    }
    void DrawTo(QImage &bitmap) override { bitmap.fill(StillColor); }

    void SaveToDb(const Tdm &, int) const override {}
    void LoadFromDb(const Tdm &, int, TReadReport &) override {}
    std::unique_ptr<TRegionInfo> CreateSibling() const override { return nullptr; }

    static constexpr QRgb StillColor = 0xFF0000FFu;
    int Frames = 0;
    int FailAt = 0;
    int PageLimit = 0;
};
