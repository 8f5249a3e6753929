/*
 * Puts one mutex around one maker: each call holds the lock for the whole of the maker's work and
 * returns its result by value. The lock covers single calls, not a sequence of them. Pages, gap
 * and last height belong to whichever text was set last, so threads that share a proxy must agree
 * among themselves who loads and who reads.
 */
#include "uSafeRtfMaker.h"

SafeRtfMaker::SafeRtfMaker(bool singleLine, bool measureExtras, const TColorFilterOptions &options)
    : m_maker(singleLine, measureExtras)
{
    // No lock is needed here, as no other thread can know the object while it is being
    // constructed.
    m_maker.SetFilterOptions(options);
}

int SafeRtfMaker::SetRtfText(const QString &rtf, int width, int continuous, int height)
{
    std::lock_guard guard(m_lock);
    return m_maker.SetRtfText(rtf, width, continuous, height);
}

int SafeRtfMaker::LoadRtfFile(const QString &fileName, int width, int height, int continuous, int pageNumber,
                              IOfficePages *office)
{
    std::lock_guard guard(m_lock);
    return m_maker.LoadRtfFile(fileName, width, height, continuous, pageNumber, office);
}

std::vector<TLedBitmap> SafeRtfMaker::RenderLinePages(int alignment)
{
    std::lock_guard guard(m_lock);
    return m_maker.RenderLinePages(alignment);
}

TLedBitmap SafeRtfMaker::RenderLinePage(int screenNumber, int alignment)
{
    std::lock_guard guard(m_lock);
    return m_maker.RenderLinePage(screenNumber, alignment, true);
}

std::vector<TLedBitmap> SafeRtfMaker::RenderPages(int alignment, int continuous)
{
    std::lock_guard guard(m_lock);
    return m_maker.RenderPages(alignment, continuous);
}

int SafeRtfMaker::GetTrailingGap()
{
    std::lock_guard guard(m_lock);
    return m_maker.TrailingGap();
}

int SafeRtfMaker::GetLastPageHeight()
{
    std::lock_guard guard(m_lock);
    return m_maker.LastPageHeight();
}
