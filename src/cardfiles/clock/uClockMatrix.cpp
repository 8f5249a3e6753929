/*
 * Turns a digital clock region into the record a card needs to run the clock by itself: a still
 * image, pixel positions for the changing characters, and glyph sets for date, week and time.
 * MakeClock sets the flags, obtains the inner area, then has TClockLayout measure and draw the
 * parts. While drawing, the layout also writes the positions into the same record, so one call
 * yields both picture and coordinates. The glyph sets follow, and the body size comes last because
 * it is computed from the filled record.
 */
#include "clock/uClockMatrix.h"

#include "clock/uClockTextMaker.h"
#include "clock/uGlyphSet.h"
#include "matrices/uRegionResult.h"
#include "regionfiles/uClockACFBinaryFile.h"
#include "regions/uTimerRegionInfo.h"
#include "uCardFileTexts.h"

#include <QPainter>

#include <vector>

namespace {

// One part of the clock: its picture and the x of each changing character in it.
struct TPart
{
    // Null when the part has no text; Make takes that as "part absent".
    TLedBitmap Picture;
    // Measured from the picture's left edge, in text order, with no entry for separators. Index n
    // is therefore the n-th changing character, not the n-th character of the text.
    std::vector<int> Offsets;
};

// Builds the still image and records where the card draws the changing characters.
class TClockLayout
{
public:
    // Everything but the background is kept by reference, so the arguments must outlive the
    // layout.
    TClockLayout(const TClockRegionInfo &region, const QStringList &separators, TLedColor background,
                 const TColorFilterOptions &screen, ClockBinaryMatrixInfo &info)
        : m_region(region), m_separators(separators), m_background(background), m_screen(screen), m_info(info)
    {
    }

    TLedBitmap Make(int width, int height, const QDateTime &moment) const;

private:
    TPart MakePartText(const QString &text, quint32 colour, const TGlyphCells &cells = {}) const;
    TPart MakeWeekText(QString text, quint32 colour) const;
    void StoreDatePositions(const TPart &part, QPoint at, const QString &text) const;
    void StoreWeekPosition(const TPart &part, QPoint at, const QString &text) const;
    void StoreTimePositions(const TPart &part, QPoint at, const QString &text) const;
    // The offset Index of a part, or an error naming the region when the text does not
    // hold as many changing characters as its format needs.
    int OffsetAt(const TPart &part, std::size_t index, const TMessageText &what, const QString &text, int formatIndex) const;

    const TClockRegionInfo &m_region;
    const QStringList &m_separators;
    TLedColor m_background;
    const TColorFilterOptions &m_screen;
    // Written through by the Store methods, which is why they and Make can be const and still
    // produce output.
    ClockBinaryMatrixInfo &m_info;
};

TPart TClockLayout::MakePartText(const QString &text, quint32 colour, const TGlyphCells &cells) const
{
    TPart part;
    if (text.isEmpty())
        return part;
    const TRegionFont &font = m_region.Font();
    const QSize size = ClockMaker::MeasureText(text, font);
    // The width must follow the same rule as the loop below, where a character held by the cells
    // advances by a whole box instead of its own width.
    const int width = cells.Box.isEmpty() ? size.width() : ClockMaker::CellsWidth(text, font, cells);
    part.Picture = TLedBitmap(width, size.height());
    part.Picture.fill(m_background.GetArgb());
    QPainter painter;
    if (!part.Picture.isNull())
        painter.begin(&part.Picture);
    int x = 0;
    for (const QChar c : text) {
        const bool separator = m_separators.contains(QString(c));
        // Taken before x moves on, so it is the character's left edge. Whatever is not in the
        // separator list counts as changing, even a space.
        if (!separator)
            part.Offsets.push_back(x);
        // The card draws a digit in its glyph box and the next one a box further.
        if (!separator && cells.Holds(c)) {
            x += cells.Box.width();
            continue;
        }
        // A changing character only takes its room; the card draws it.
        const TLedBitmap glyph =
            ClockMaker::MakeTextBitmap(font, separator ? colour : m_background.Color, QString(c), m_screen);
        ClockMaker::AppendBitmap(glyph, x, painter);
    }
    return part;
}

TPart TClockLayout::MakeWeekText(QString text, quint32 colour) const
{
    if (!text.isEmpty()) {
        // 日 is also a date separator. Left in 星期日, all three characters would be separators, no
        // offset would be recorded and StoreWeekPosition would throw; with 天 the one offset lies
        // just after 星期.
        text.replace(QStringLiteral("日"), QStringLiteral("天"));
        // The longest day name reserves the room for all of them.
        if (m_region.WeekFormat() == 2)
            text = QStringLiteral("Wednesday");
    }
    // No cells are passed, so each character takes its own drawn width.
    return MakePartText(text, colour);
}

int TClockLayout::OffsetAt(const TPart &part, std::size_t index, const TMessageText &what, const QString &text,
                           int formatIndex) const
{
    if (index >= part.Offsets.size())
        throw ECardFileError(CardFileTexts::ClockFormat.Text({m_region.Name(), what.Text(), text, formatIndex}));
    return part.Offsets[index];
}

void TClockLayout::StoreDatePositions(const TPart &part, QPoint at, const QString &text) const
{
    // Row is the date format, column the position slot, value the changing character that starts a
    // digit pair. For a text like 05/06/2024 in format 1, the slots 4, 6, 0, 2 point at 20, 24, 05
    // and 06; format 2 swaps the last two.
    static const std::size_t orders[][4] = {{0, 2, 4, 6}, {4, 6, 0, 2}, {4, 6, 2, 0}, {0, 2, 4, 6}};
    const int format = m_region.DateFormatIndex();
    // Keeps the table lookup in range; for other formats the date positions stay as they were.
    if (format < 0 || format > 3)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        const int offset = OffsetAt(part, orders[format][i], CardFileTexts::Field::Date, text, format);
        // Stored as x, y pairs in still image coordinates: the part's place plus the offset inside
        // it. The part is one line, so y is the same for all.
        m_info.DatePositions[2 * i] = static_cast<std::uint16_t>(at.x() + offset);
        m_info.DatePositions[2 * i + 1] = static_cast<std::uint16_t>(at.y());
    }
}

void TClockLayout::StoreWeekPosition(const TPart &part, QPoint at, const QString &text) const
{
    // Just the first changing character counts: the third one in 星期三, the first letter of an
    // English name.
    const int offset = OffsetAt(part, 0, CardFileTexts::Field::Week, text, m_region.WeekFormat());
    m_info.WeekPosition = {static_cast<std::uint16_t>(at.x() + offset), static_cast<std::uint16_t>(at.y())};
}

void TClockLayout::StoreTimePositions(const TPart &part, QPoint at, const QString &text) const
{
    const int format = m_region.TimeFormatIndex();
    // Two digits per pair: 12:34:56 has six offsets and stores those at 0, 2 and 4, while 12:34
    // has four, stores 0 and 2 and leaves the third position untouched.
    const std::size_t pairs = part.Offsets.size() > 4 ? 3 : 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int offset = OffsetAt(part, 2 * i, CardFileTexts::Field::Time, text, format);
        m_info.TimePositions[2 * i] = static_cast<std::uint16_t>(at.x() + offset);
        m_info.TimePositions[2 * i + 1] = static_cast<std::uint16_t>(at.y());
    }
}

TLedBitmap TClockLayout::Make(int width, int height, const QDateTime &moment) const
{
    TLedBitmap still(width, height);
    still.fill(m_background.GetArgb());

    const TClockRegionInfo &r = m_region;
    TLedBitmap label;
    if (r.EnabledText() && !r.Text().isEmpty())
        label = ClockMaker::MakeTextBitmap(r.Font(), r.Font().Color, r.Text(), m_screen);
    const TClockTexts texts = ClockMaker::GetClockTexts(r, moment);
    const TGlyphCells digits = ClockMaker::DigitCells(r.Font());
    const TPart date = MakePartText(texts.Date, r.DateColor(), digits);
    const TPart week = MakeWeekText(texts.Week, r.WeekColor());
    const TPart time = MakePartText(texts.Time, r.TimeColor(), digits);

    // A measuring pass before anything is drawn, since centring needs the total extent. The flag
    // is true when no later part is shown.
    int extentX = 0, extentY = 0;
    ClockMaker::AdvanceLayout(label, extentX, extentY, false, r);
    ClockMaker::AdvanceLayout(date.Picture, extentX, extentY, !r.ShowWeek() && !r.ShowTime(), r);
    ClockMaker::AdvanceLayout(week.Picture, extentX, extentY, !r.ShowTime(), r);
    ClockMaker::AdvanceLayout(time.Picture, extentX, extentY, true, r);
    // With a width of 64 and an extent of 40, the parts start at x 12.
    const int x0 = (width - extentX) / 2;
    const int y0 = (height - extentY) / 2;

    QPainter painter;
    if (!still.isNull())
        painter.begin(&still);
    // Shared by all the place calls below, so they must run in display order.
    int offset = 0;
    // Each part at its place in the still image, stacked parts centred across it.
    const auto place = [&](const QImage &picture) {
        return ClockMaker::PlaceClockPart(picture, offset, x0, y0, painter, r, width);
    };
    place(label);
    // The null check matters: an absent date has no offsets, and storing its positions would
    // throw.
    auto placeDate = [&] {
        if (!date.Picture.isNull())
            StoreDatePositions(date, place(date.Picture), texts.Date);
    };
    auto placeWeek = [&] {
        if (!week.Picture.isNull())
            StoreWeekPosition(week, place(week.Picture), texts.Week);
    };
    if (r.DateWeekExchange()) {
        placeWeek();
        placeDate();
    } else {
        placeDate();
        placeWeek();
    }
    if (!time.Picture.isNull())
        StoreTimePositions(time, place(time.Picture), texts.Time);
    return still;
}

void FillGlyphs(DateTimeCharactersInfo &chars, const TGlyphSet &set, const TRegionInfo &region)
{
    chars.GlyphWidth = RegionResult::RegionByte(set.Box.width(), region, CardFileTexts::Field::GlyphWidth);
    chars.GlyphHeight = RegionResult::RegionByte(set.Box.height(), region, CardFileTexts::Field::GlyphHeight);
    chars.GlyphWords = set.Words;
}

} // namespace

ClockMatrix::ClockMatrix()
{
    // Each entry must be a single character, because MakePartText compares the text one character
    // at a time.
    for (const char16_t *separator : {u"年", u"月", u"日", u"/", u",", u"星", u"期", u"时", u"分", u"秒", u"時", u":"})
        m_separators << QString::fromUtf16(separator);
}

std::unique_ptr<BinaryMatrixInfo> ClockMatrix::Make(const IMatrixSubject &subject, int planeCount, const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TClockRegionInfo>(subject, CardFileTexts::NoClockModel);
    if (!region)
        return nullptr;
    return MakeClock(*region, planeCount, QDateTime::currentDateTime());
}

std::unique_ptr<ClockBinaryMatrixInfo> ClockMatrix::MakeClock(const TClockRegionInfo &region, int planeCount,
                                                              const QDateTime &moment) const
{
    // One background for the whole build: the still image, the dark places of the changing
    // characters and the conversion to words.
    const TLedColor background = Context().Services.BackgroundColor;
    auto info = std::make_unique<ClockBinaryMatrixInfo>();
    // Date, week and time together give 0xFE40, or 0xFF40 with time format 0, 2 or 4.
    std::uint16_t flags = 0x0040;
    if (region.ShowDate())
        flags |= 0xF000;
    if (region.ShowWeek())
        flags |= 0x0800;
    if (region.ShowTime()) {
        flags |= 0x0600;
        const int format = region.TimeFormatIndex();
        if (format == 0 || format == 2 || format == 4)
            flags |= 0x0100;
    }
    info->Flags = flags;
    info->TimeOffset = RegionResult::TimeOffsetOf(region);

    // Has to precede the layout, which draws into the inner size returned here.
    const TLedRect inner = RegionResult::Start(*this, region, *info, planeCount);
    const TLedBitmap still = TClockLayout(region, m_separators, background, Context().Services.Filter, *info)
                                 .Make(inner.Width, inner.Height, moment);
    info->StillWords = BitmapToWords(still, background, planeCount);

    const TRegionFont &font = region.Font();
    // Date and time use the same digit texts and font but may differ in colour, hence separate
    // sets. All three are built even for parts that are not shown.
    FillGlyphs(info->DateChars, TGlyphSet::Build(*this, TGlyphSet::DigitTexts(), font, region.DateColor(), background, planeCount),
               region);
    FillGlyphs(info->WeekChars,
               TGlyphSet::Build(*this, region.GetWeekNames(), font, region.WeekColor(), background, planeCount), region);
    FillGlyphs(info->TimeChars, TGlyphSet::Build(*this, TGlyphSet::DigitTexts(), font, region.TimeColor(), background, planeCount),
               region);
    info->BodySize = ClockACFBinaryFile::BodySizeOf(*info);
    return info;
}
