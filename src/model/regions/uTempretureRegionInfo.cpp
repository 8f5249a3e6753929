/*
 * Produces the sample reading and its colours for the preview. The constructor fills the colour
 * table, then sets m_constructed and draws; before that, text queries return empty strings and
 * refreshes do nothing. GetDisplayText takes its texts from GetValueTexts but also writes the
 * mutable colour table, although it is const, so two threads must not call it on the same region
 * at once.
 */
#include "regions/uTempretureRegionInfo.h"

#include <QLocale>

TTempretureRegionInfo::TTempretureRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TRegionInfo(TRegionKind::Tempreture, height, width, baseInfo)
{
    // Every temperature region starts from the same colours; a copy is made when one changes.
    static const TColorLines defaults(2, TColorLine(2, TLedColor::Create(255)));
    // Two rows of two colours, enough for the fixed indices GetDisplayText writes.
    m_colorLines = defaults;
    m_constructed = true; // NOLINT(cppcoreguidelines-prefer-member-initializer): once the colours are set
    RefreshImage();
}

void TTempretureRegionInfo::SetFont(const TRegionFont &font)
{
    m_font = font;
    Changed();
    RefreshImage();
}

QString TTempretureRegionInfo::GetUnitText() const
{
    switch (m_mode) {
    case 0:
        return QStringLiteral("℃");
    case 1:
        return QStringLiteral("℉");
    default:
        return QStringLiteral("度");
    }
}

std::array<QString, 2> TTempretureRegionInfo::GetValueTexts() const
{
    if (!m_constructed)
        return {};
    // With a correction of -1.5, mode 0 shows 18.5 and any other mode 66.5.
    const double sample = m_delt + (m_mode == 0 ? 20.0 : 68.0);
    // The C locale keeps the decimal separator a dot whatever the system language.
    return {QLocale::c().toString(sample, 'f', 1), GetUnitText()};
}

QString TTempretureRegionInfo::GetDisplayText(std::array<QString, 2> *parts) const
{
    if (!m_constructed)
        return {};
    const std::array<QString, 2> texts = GetValueTexts();
    const QString &value = texts[0];
    const QString &unit = texts[1];
    if (parts)
        *parts = texts;
    if (m_enabledText)
        m_colorLines[0][0] = TLedColor::Create(m_font.Color);
    // The reading keeps row 1 even when no label is shown and it is the only line of text.
    m_colorLines[1][0] = TLedColor::Create(m_numberColor);
    m_colorLines[1][1] = TLedColor::Create(m_unitColor);
    const QString line = value + QLatin1Char('\t') + unit;
    return m_enabledText ? m_text + QLatin1Char('\n') + line : line;
}

void TTempretureRegionInfo::UpdateContent()
{
    if (m_constructed)
        RefreshImage();
}

void TTempretureRegionInfo::RefreshImage()
{
    if (m_constructed)
        TRegionInfo::RefreshImage();
}

std::unique_ptr<TRegionInfo> TTempretureRegionInfo::CreateSibling() const
{
    const QRect &b = BoundingRect();
    // The right and bottom of a QRect are inclusive, hence the + 1: left 0 and right 63 make a
    // width of 64.
    return std::make_unique<TTempretureRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
