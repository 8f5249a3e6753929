/*
 * Holds what the time regions share: a clock offset split into sign and parts, a label rectangle,
 * and frames drawn afresh at each request. Refreshes do nothing until FinishConstruction is
 * called, so a derived class can set its own state before the first drawing.
 */
#include "regions/uTimerRegionInfo.h"

TTimerRegionInfo::TTimerRegionInfo(TRegionKind kind, int height, int width, const TRegionBaseInfo *baseInfo)
    : TRegionInfo(kind, height, width, baseInfo)
{
    TRegionDisplayInfo &display = DisplayInfo();
    display.AssignStored(1, display.Style(), display.ClearMode(), display.StoredSpeed(), 1000);
}

void TTimerRegionInfo::FinishConstruction()
{
    m_constructed = true;
    RefreshImage();
}

qint64 TTimerRegionInfo::TimeDelt() const
{
    // Widened to 64 bits before multiplying, so large hour counts do not overflow an int.
    const qint64 magnitude = qint64(m_timeDeltHours) * 3600 + qint64(m_timeDeltMinutes) * 60 + m_timeDeltSeconds;
    return m_timeDeltAhead ? magnitude : -magnitude;
}

void TTimerRegionInfo::AssignTimeDelt(qint64 seconds)
{
    // Zero counts as ahead. -3725 is split into behind, 1 hour, 2 minutes and 5 seconds, which
    // TimeDelt joins to -3725 again; no change is raised and nothing is redrawn.
    m_timeDeltAhead = seconds >= 0;
    const qint64 v = seconds < 0 ? -seconds : seconds;
    m_timeDeltHours = static_cast<int>(v / 3600);
    m_timeDeltMinutes = static_cast<int>((v % 3600) / 60);
    m_timeDeltSeconds = static_cast<int>(v % 60);
}

void TTimerRegionInfo::SetFont(const TRegionFont &font)
{
    m_font = font;
    Changed();
    RefreshImage();
}

void TTimerRegionInfo::SetTextRect(int left, int top, int right, int bottom)
{
    // An unchanged rectangle neither marks the project nor redraws.
    if (left == m_textLeft && top == m_textTop && right == m_textRight && bottom == m_textBottom)
        return;
    m_textLeft = left;
    m_textTop = top;
    m_textRight = right;
    m_textBottom = bottom;
    Changed();
    RefreshImage();
}

QDateTime TTimerRegionInfo::GetAdjustedNow() const
{
    const int sign = m_timeDeltAhead ? 1 : -1;
    return DateTimeText::Now().addSecs(sign * (qint64(m_timeDeltHours) * 3600 + qint64(m_timeDeltMinutes) * 60));
}

void TTimerRegionInfo::UpdateContent()
{
    if (m_constructed)
        RefreshImage();
}

void TTimerRegionInfo::RefreshImage()
{
    if (!m_constructed)
        return;
    TRegionInfo::RefreshImage();
}

TLedBitmap TTimerRegionInfo::MakeBitmap()
{
    // At least one pixel each way, so a region of zero size still gets a bitmap to draw into.
    TLedBitmap bitmap(qMax(1, GetWidth()), qMax(1, GetHeight()));
    DrawTo(bitmap);
    return bitmap;
}

TLedBitmap TTimerRegionInfo::GetNextFrame() { return MakeBitmap(); }
