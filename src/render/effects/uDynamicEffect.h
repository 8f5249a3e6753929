#pragma once

#include "card/uDataStruct.h"
#include "uIEffect.h"
#include "led/uLedRect.h"
#include "uMessageText.h"

#include <QString>

#include <vector>

// What both families of dynamic effects share: the element images (an image's index in the
// list is the image index of the records), one image record per image, one start record
// and one path per element, and the frame count. After MakeBinary the lists obey the frame
// model the card plays: frame 1 shows every element at its start with its start image;
// each step then covers one frame (repeat 0) or `repeat` frames, moving the element by
// (dx, dy) on each and, with the show flag, switching its image; an image index 0xFFFF
// with everything else 0 hides the element; an all-zero step changes nothing. Every
// element's path covers FrameCount - 1 frames.
class DynamicEffect : public IEffect
{
public:
    TLedBitmap GetBitmap() override { return {}; }
    TLedBitmap GetFrameBitmap(int frameIndex, int &frameCount) override;
    void MakeBinary() override {}

    // The registered class name ("SnowEffect"), for messages.
    virtual QString ClassName() const = 0;

    int FrameCount() const { return m_frameCount; }
    const std::vector<TLedBitmap> &ElementImages() const { return m_elementImages; }
    // Text effects only: where each character image of the last preview frame was drawn.
    const std::vector<TLedRect> &ElementRects() const { return m_elementRects; }
    const std::vector<ELEMENTPARADCB> &Elements() const { return m_elements; }
    const std::vector<ICOPARADCB> &Icons() const { return m_icons; }
    const std::vector<std::vector<LOCUSPARADCB>> &Loci() const { return m_loci; }

    // The three kinds of step records.
    static LOCUSPARADCB KeepRecord() { return {}; }
    static LOCUSPARADCB HiddenRecord();
    // Shows image Icon from this step on; dx and dy are the bytes as the card reads them.
    static LOCUSPARADCB ShowRecord(int icon, std::uint8_t dx, std::uint8_t dy);
    static bool IsHidden(const LOCUSPARADCB &record);

protected:
    void SetFrameCount(int count) { m_frameCount = count; }
    // Appends the image with its image record and answers its index.
    int AddElementImage(const TLedBitmap &image);
    void AddElement(const ELEMENTPARADCB &element, std::vector<LOCUSPARADCB> path);
    void AddElementRect(const TLedRect &rect) { m_elementRects.push_back(rect); }
    // Every list starts empty again (each preview frame and each build starts afresh).
    void ClearLists();
    // A move of one frame as the signed byte the card reads; raises when it does not fit.
    std::uint8_t ShiftByte(int value, const TMessageText &what) const;

private:
    int m_frameCount = 0;
    std::vector<TLedBitmap> m_elementImages;
    std::vector<TLedRect> m_elementRects;
    std::vector<ELEMENTPARADCB> m_elements;
    std::vector<ICOPARADCB> m_icons;
    std::vector<std::vector<LOCUSPARADCB>> m_loci;
};
