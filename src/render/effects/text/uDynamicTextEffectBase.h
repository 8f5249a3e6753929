#pragma once

#include "effects/uDynamicEffect.h"
#include "effects/uEffectGlyphSource.h"
#include "led/uLedColor.h"

#include <QPoint>
#include <QStringList>

#include <functional>

class TFlashTextRegionInfo;

// Base of the text effects of a flash-text region. The text is cut into characters (one
// per code point, so a character outside the basic plane stays whole), each drawn as an
// image of its own in the region's font and colour, laid side by side and the whole line
// centred in the text area (the region less its flash border). Each effect animates a
// character through two hooks: TransformChar for a preview frame and PrepareChar for the
// card data, which appends the character's images, one start record and one path.
//
// Card data conventions: icon indices are (c - 1) x K + j for character c (1-based) and
// its image j; each path holds FrameCount - 1 steps, step k giving the change at frame
// k + 2. A character whose images change size stays centred on its cell; every show step
// moves it by the difference of the centring offsets of the two images, so the card puts
// it exactly where the preview shows it.
class DynamicTextEffectBase : public DynamicEffect
{
public:
    // How GetFrameBitmap fills a frame: the character images, the whole frame in the font
    // colour, or the whole frame in yellow (the card's flash colour).
    enum TBackgroundMode {
        ComposeChars = 0,
        FontColorFrame = 1,
        YellowFrame = 2
    };

    DynamicTextEffectBase(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);

    // The whole text once, centred on the text area; null for an empty text or area.
    TLedBitmap GetBitmap() override;
    TLedBitmap GetFrameBitmap(int frameIndex, int &frameCount) override;
    // Raises for a text area without size (no element image can be made for it).
    void MakeBinary() override;

    // The region less its flash border, in LED pixels.
    TLedRect GetTextArea() const;
    // Where the line starts in the text area: the text measured whole, centred (negative
    // when the text is larger than the area).
    QPoint GetTextOrigin() const;
    // The characters of the text.
    const QStringList &Characters() const { return m_characters; }
    int CharCount() const { return static_cast<int>(m_characters.size()); }
    // The character being processed (1-based), 0 before the first.
    int CharIndex() const { return m_charIndex; }
    int BackgroundMode() const { return m_backgroundMode; }

    // One string per code point; a lone surrogate is a character of its own.
    static QStringList SplitCharacters(const QString &text);
    // A character turning over in Period steps: the first quarter narrows it to a line,
    // the second widens it mirrored, the third narrows it again and the last widens it as
    // drawn. The change of its Size pixels at Step (exact integers: Trunc(s x k / q - 2) is
    // (s k - 2 q) / q in truncating division), and whether Step shows it mirrored.
    static int TurnChange(int step, int size, int period);
    static bool TurnMirrored(int step, int period) { return step > period / 4 && step <= period / 2 + period / 4; }
    // The yellow of the card's flash frame.
    static constexpr QRgb FlashYellow = 0xFFFFFF00u;

protected:
    // For frame FrameIndex the effect may replace CharImage, move the character or set the
    // background mode.
    virtual void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) = 0;
    // Appends the character's images and exactly one element with its path.
    virtual void PrepareChar(const TLedBitmap &charImage, int x, int y) = 0;
    // Before the first and after the last character of a build.
    virtual void StartBinary() {}
    virtual void FinishBinary() {}

    const TFlashTextRegionInfo &Region() const { return m_region; }
    TLedColor FontColor() const;
    void SetBackgroundMode(int mode) { m_backgroundMode = mode; }
    // FrameCount = Cycle + Stagger x (n - 1) for n characters.
    void SetCycleFrameCount(int cycle, int stagger);
    // Where every character of the build starts, in text order.
    const std::vector<QPoint> &CharStarts() const { return m_charStarts; }

    // FrameCount - 1 steps that change nothing.
    std::vector<LOCUSPARADCB> KeepRecords() const;
    void AddCharElement(int x, int y, int iconIndex, std::vector<LOCUSPARADCB> path);
    // A show step of image Icon moving the character by Shift.
    LOCUSPARADCB ShowStep(int icon, QPoint shift = {}) const;
    // The phase of the character at frame FrameIndex in an effect whose characters start
    // one frame after each other; -1 when it is not animated then: before its start (its
    // image is then hidden) or, in a text of several characters, after its cycle.
    int StaggeredPhase(int frameIndex, TLedBitmap &charImage, int cycle) const;
    // The card data of such a character: Steps images, ImageOf(i) for step i = 1 .. Steps,
    // each shown at frame c + i - 1 and centred on the character's cell; the character is
    // hidden before its first frame.
    void PrepareStaggeredSteps(const TLedBitmap &charImage, int x, int y, int steps,
                               const std::function<TLedBitmap(int step)> &imageOf);
    // Where an image of Size sits in the cell of a character of CharSize: centred, with
    // the offsets truncated toward zero.
    static QPoint CellOffset(QSize charSize, QSize size);
    // Glyph pixels turned transparent: a character not yet on shows only its box.
    void HideInPreview(TLedBitmap &image) const;
    // The shapes a character passes through before it lights: phase 1 a dot, 2 an upright
    // ellipse, 3 a vertical line, in the font colour on an image of Size, transparent or
    // cleared to the LED background.
    TLedBitmap Shape(int phase, QSize size, bool cleared) const;

private:
    TLedBitmap CharBitmap(const QString &character) const;

    const TFlashTextRegionInfo &m_region;
    const IEffectGlyphSource &m_glyphs;
    QStringList m_characters;
    std::vector<QPoint> m_charStarts;
    int m_charIndex = 0;
    int m_backgroundMode = ComposeChars;
};
