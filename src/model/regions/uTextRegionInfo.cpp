/*
 * Stores a text document as RTF and as plain text, and updates the content each time it is set.
 * The project change is raised only when the RTF differs, while the update runs even for the same
 * document.
 */
#include "regions/uTextRegionInfo.h"

TTextRegionInfo::TTextRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TRegionInfo(TRegionKind::Text, height, width, baseInfo)
{
    DisplayInfo().AssignStored(3, DisplayInfo().Style(), DisplayInfo().ClearMode(), DisplayInfo().StoredSpeed(),
                               DisplayInfo().StoredDelay());
    RefreshImage();
}

void TTextRegionInfo::SetRtf(const QString &rtf)
{
    if (rtf != m_rtf)
        Changed();
    // Passed on at each set, so that later alignment changes report to the handler the region has
    // now.
    m_rtfInfo.SetOnChanged(OnChanged());
    m_rtf = rtf;
    // The RTF source stands in for the plain text, so without a renderer IsTextEmpty judges the
    // source itself.
    m_plainText = rtf;
    UpdateContent();
}

void TTextRegionInfo::SetRtfFromEditor(const QString &rtf, const QString &plainText)
{
    if (rtf != m_rtf)
        Changed();
    m_rtfInfo.SetOnChanged(OnChanged());
    m_rtf = rtf;
    m_plainText = plainText;
    UpdateContent();
}

void TTextRegionInfo::SetContinuousLeft(bool value)
{
    if (value == m_continuousLeft)
        return;
    m_continuousLeft = value;
    Changed();
}

void TTextRegionInfo::SetCurrentPage(int page) { ShowPage(page); }

bool TTextRegionInfo::IsTextEmpty()
{
    if (IRegionRenderer *renderer = Renderer())
        return renderer->IsContentEmpty();
    return m_plainText.trimmed().isEmpty();
}

std::unique_ptr<TRegionInfo> TTextRegionInfo::CreateSibling() const
{
    const QRect &b = BoundingRect();
    return std::make_unique<TTextRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
