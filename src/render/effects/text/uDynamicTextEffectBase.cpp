/*
 * Splits a region's text into characters and drives a derived effect over them in two ways.
 * GetFrameBitmap hands each character's image to TransformChar and composes one preview frame;
 * MakeBinary hands it to PrepareChar, between StartBinary and FinishBinary, to produce images and
 * element paths. Both lay the characters out from the same centred origin, call ClearLists first
 * and count m_charIndex from 1, which the staggering helpers depend on.
 */
#include "effects/text/uDynamicTextEffectBase.h"

#include "effects/uEffectError.h"
#include "uColorFilter.h"
#include "uDataDefines.h"
#include "regions/uFlashTextRegionInfo.h"
#include "effects/uEffectTexts.h"

#include <QPainter>

DynamicTextEffectBase::DynamicTextEffectBase(const TFlashTextRegionInfo &region,
                                             const IEffectGlyphSource &glyphs)
    : m_region(region), m_glyphs(glyphs), m_characters(SplitCharacters(region.Text()))
{
}

// A surrogate pair stays together as one character, so a letter followed by an emoji of two code
// units gives two entries. A lone surrogate becomes an entry of its own.
QStringList DynamicTextEffectBase::SplitCharacters(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return characters;
}

// Gives an offset that runs out and back twice per period, in integer arithmetic. With size 10 and
// period 16, steps 2, 3 and 4 give -3, -5 and -8, step 5 gives -7 and step 8 gives 0; steps 9 to
// 16 repeat this. The period must be at least 4, since a quarter of it is the divisor.
int DynamicTextEffectBase::TurnChange(int step, int size, int period)
{
    const int quarter = period / 4, half = period / 2;
    if (step >= 2 && step <= quarter)
        return -((size * step - 2 * quarter) / quarter);
    if (step > quarter && step <= half)
        return -((size * (half - step)) / quarter);
    if (step > half && step <= half + quarter)
        return -((size * (step - half) - 2 * quarter) / quarter);
    if (step > half + quarter && step <= period)
        return -((size * (period - step)) / quarter);
    return 0;
}

TLedColor DynamicTextEffectBase::FontColor() const { return TLedColor::Create(m_region.Font().Color); }

void DynamicTextEffectBase::SetCycleFrameCount(int cycle, int stagger)
{
    // The last character starts stagger * (count - 1) frames late and still needs a full cycle: 13
    // frames, stagger 2 and 4 characters give 19.
    SetFrameCount(cycle + stagger * (CharCount() - 1));
}

TLedRect DynamicTextEffectBase::GetTextArea() const { return m_region.GetInnerRect(); }

QPoint DynamicTextEffectBase::GetTextOrigin() const
{
    const TLedRect area = GetTextArea();
    const QSize text = m_glyphs.MeasureText(m_region.Text(), m_region.Font());
    // A text larger than the area gets a negative origin, so it is cut on both sides.
    return {(area.Width - text.width()) / 2, (area.Height - text.height()) / 2};
}

TLedBitmap DynamicTextEffectBase::CharBitmap(const QString &character) const
{
    // In the colours of the region's own screen, whichever screen the editor shows.
    return m_glyphs.MakeTextBitmap(m_region.Font(), m_region.Font().Color, character,
                                   TColorFilterOptions::ForRegion(m_region));
}

TLedBitmap DynamicTextEffectBase::GetBitmap()
{
    const TLedRect area = GetTextArea();
    const TLedBitmap text = CharBitmap(m_region.Text());
    if (text.isNull() || area.Width <= 0 || area.Height <= 0)
        return {};
    TLedBitmap result(area.Width, area.Height);
    QPainter painter(&result);
    painter.drawImage((area.Width - text.width()) / 2, (area.Height - text.height()) / 2, text);
    return result;
}

TLedBitmap DynamicTextEffectBase::GetFrameBitmap(int frameIndex, int &frameCount)
{
    frameCount = FrameCount();
    const TLedRect area = GetTextArea();
    if (frameIndex < 1 || frameIndex > frameCount || area.Width <= 0 || area.Height <= 0)
        return {};
    ClearLists();
    // Reset for each frame, because the mode is read after the TransformChar calls and must not
    // carry over from an earlier frame.
    m_backgroundMode = ComposeChars;
    const QPoint origin = GetTextOrigin();
    int pen = origin.x();
    m_charIndex = 0;
    for (const QString &character : m_characters) {
        ++m_charIndex;
        TLedBitmap image = CharBitmap(character);
        // Taken before TransformChar, which may replace the image with one of another width; the
        // characters that follow would otherwise shift.
        const int advance = image.width();
        int x = pen, y = origin.y();
        TransformChar(frameIndex, image, x, y);
        AddElementImage(image);
        AddElementRect(TLedRect::Create(x, y, image.width(), image.height()));
        pen += advance;
    }
    TLedBitmap result(area.Width, area.Height);
    if (m_backgroundMode == FontColorFrame) {
        result.fill(FontColor().GetArgb());
    } else if (m_backgroundMode == YellowFrame) {
        // The card shows its flash frame in opaque yellow; the preview shows the same.
        result.fill(FlashYellow);
    } else {
        QPainter painter(&result);
        // Drawn in text order, so where images overlap the later character lies on top.
        for (std::size_t i = 0; i < ElementImages().size(); ++i)
            painter.drawImage(ElementRects()[i].X, ElementRects()[i].Y, ElementImages()[i]);
    }
    return result;
}

void DynamicTextEffectBase::MakeBinary()
{
    const TLedRect area = GetTextArea();
    if (area.Width <= 0 || area.Height <= 0)
        throw EEffectError(EffectTexts::NoTextArea.Text({m_region.Name(), area.Width, area.Height}));
    ClearLists();
    const QPoint origin = GetTextOrigin();
    // Images and start positions are gathered for the whole text first, so m_charStarts is
    // complete when the first PrepareChar runs.
    std::vector<TLedBitmap> images;
    m_charStarts.clear();
    int pen = origin.x();
    for (const QString &character : m_characters) {
        images.push_back(CharBitmap(character));
        m_charStarts.emplace_back(pen, origin.y());
        pen += images.back().width();
    }
    StartBinary();
    m_charIndex = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        ++m_charIndex;
        PrepareChar(images[i], m_charStarts[i].x(), m_charStarts[i].y());
    }
    FinishBinary();
}

std::vector<LOCUSPARADCB> DynamicTextEffectBase::KeepRecords() const
{
    // The first frame is the element's start state, so the path holds one record fewer than there
    // are frames. The lower bound of 0 keeps a negative count from turning into a huge size.
    return std::vector<LOCUSPARADCB>(static_cast<std::size_t>(std::max(FrameCount() - 1, 0)), KeepRecord());
}

void DynamicTextEffectBase::AddCharElement(int x, int y, int iconIndex, std::vector<LOCUSPARADCB> path)
{
    ELEMENTPARADCB element;
    ClearElementRecord(element);
    // The count has to be read before the path is moved away below.
    element.SetLocusCount(static_cast<qint64>(path.size()));
    element.SetStart(x, y);
    element.SetIconIndex(iconIndex);
    AddElement(element, std::move(path));
}

LOCUSPARADCB DynamicTextEffectBase::ShowStep(int icon, QPoint shift) const
{
    return ShowRecord(icon, ShiftByte(shift.x(), EffectTexts::Across), ShiftByte(shift.y(), EffectTexts::Down));
}

// Character c starts in frame c. With cycle 10 and c = 3, frame 3 gives phase 1, frame 12 gives 0,
// and frame 13 gives -1 if the text has further frames. The result is -1 both before the start,
// where the image is hidden, and after the end, where it is left as it is.
int DynamicTextEffectBase::StaggeredPhase(int f, TLedBitmap &charImage, int cycle) const
{
    const int c = m_charIndex;
    if (f < c) {
        HideInPreview(charImage);
        return -1;
    }
    if (FrameCount() > cycle && f >= c + cycle)
        return -1;
    return (f - (c - 1)) % cycle;
}

// Adds one image per step, so the character's images start at (c - 1) * steps; this holds only if
// the characters before it added the same number. The frame count must cover c - 1 + steps frames,
// or the path index runs past the end.
void DynamicTextEffectBase::PrepareStaggeredSteps(const TLedBitmap &charImage, int x, int y, int steps,
                                                  const std::function<TLedBitmap(int step)> &imageOf)
{
    const int c = m_charIndex;
    const int first = (c - 1) * steps;
    const QSize cell = charImage.size();
    QSize previous = cell;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= steps; ++i) {
        const TLedBitmap image = imageOf(i);
        // Step 1 of the first character is its start image.
        if (c > 1 || i > 1)
            path[static_cast<std::size_t>(c - 1 + i - 2)] =
                ShowStep(first + i - 1, CellOffset(cell, image.size()) - CellOffset(cell, previous));
        AddElementImage(image);
        previous = image.size();
    }
    // Character 4 has a hidden start and hides records 0 and 1, frames 2 and 3; record 2 then
    // shows its step 1 in frame 4.
    for (int k = 0; k <= c - 3; ++k)
        path[static_cast<std::size_t>(k)] = HiddenRecord();
    AddCharElement(x, y, c == 1 ? 0 : LOCUSPARADCB::HiddenValue, std::move(path));
}

QPoint DynamicTextEffectBase::CellOffset(QSize charSize, QSize size)
{
    // An image larger than the cell gives a negative offset and so sticks out on both sides.
    return {(charSize.width() - size.width()) / 2, (charSize.height() - size.height()) / 2};
}

void DynamicTextEffectBase::HideInPreview(TLedBitmap &image) const
{
    MakeColorTransparent(image, FontColor());
}

// Draws a disc for phase 1, a vertical line for phase 3 and an ellipse of half the width for other
// phases. For a size of 20 x 30 the disc is 20 across with its top at 5, and the ellipse spans x
// from 5 to 15.
TLedBitmap DynamicTextEffectBase::Shape(int phase, QSize size, bool cleared) const
{
    TLedBitmap image(size.width(), size.height());
    if (cleared)
        image.fill(TColorFilter::BackgroundColor().GetArgb());
    const int w = size.width(), h = size.height();
    const int d = std::min(w, h), top = (h - d) / 2;
    const QColor color = FontColor().ToQColor();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (phase == 3) {
        painter.setPen(QPen(color, 2.0));
        const int middle = w / 2;
        painter.drawLine(QPointF(middle, 0), QPointF(middle, h));
        return image;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (phase == 1)
        painter.drawEllipse(QRect(0, top, d, d));
    else
        painter.drawEllipse(QRectF(d / 4.0, top, d / 2.0, d));
    return image;
}
