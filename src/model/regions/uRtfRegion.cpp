/*
 * Builds playlist items by kind, derives the effect and delay to play from the stored settings,
 * and deletes an item's files when it leaves the list. Mode 5 together with the continuous-top
 * flag forms the seamless upward run. Whichever of the two is set last calls EnterContinuousTop,
 * so they may be set in either order.
 */
#include "regions/uRtfRegion.h"

#include "regions/uPictureRegionInfo.h"
#include "uProjectFiles.h"
#include "led/uResourceHelper.h"

#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int ContinuousUpMode = 5;

} // namespace

std::unique_ptr<TRtfRegion> TRtfRegion::Create(int kind, TPictureRegionInfo *owner, const QString &fileName)
{
    std::unique_ptr<TRtfRegion> item;
    switch (kind) {
    case rtRtf:
    case rtWord:
    case rtExcel:
        item = std::make_unique<TRtfRtfRegion>(kind, owner);
        break;
    case rtPicture:
    case rtGif:
    case rtSystem:
    case rtGrid:
        // The constructor is protected, which make_unique cannot reach, so the item is built with
        // new inside the class.
        item.reset(new TRtfRegion(kind, owner));
        break;
    default:
        return nullptr;
    }
    item->m_fileName = fileName;
    // Category and index are taken from the name once, here; SetFileName does not renew them.
    if (kind == rtSystem) {
        item->m_category = ResourceHelper::CategoryFromName(fileName);
        item->m_pictureIndex = ResourceHelper::IndexFromName(fileName);
    }
    return item;
}

bool TRtfRegion::IsAnimation() const
{
    return m_rtfType == rtGif
           || (m_rtfType == rtSystem && ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(m_category)));
}

int TRtfRegion::GetDisplayEffect() const
{
    // Mode 5 becomes 52 with the flag set and stays 5 without it; other modes pass through
    // unchanged.
    if (m_displayModeIndex == ContinuousUpMode && m_continuousTop)
        return 52;
    return m_displayModeIndex;
}

int TRtfRegion::GetDisplayDelay() const
{
    // SetDisplayDelayField can store a new delay during the run, so 0 is forced here as well.
    if (m_displayModeIndex == ContinuousUpMode && m_continuousTop)
        return 0;
    return m_displayDelay;
}

QString TRtfRegion::GetFullFileName() const { return ProjectFiles::FullPath(m_fileName); }

QString TRtfRegion::GetBitmapFileName() const
{
    return ProjectFiles::DerivedFileName(GetFullFileName(), QStringLiteral(".bmp"));
}

void TRtfRegion::EnterContinuousTop()
{
    if (TRtfInfo *info = RtfInfo())
        info->SetVertAlignment(vaTop);
    // Alignment and delay are set before the owner updates, so it works with the new values.
    m_displayDelay = 0;
    if (m_owner)
        m_owner->UpdateContent();
}

void TRtfRegion::SetDisplayModeIndex(int value)
{
    if (value == m_displayModeIndex)
        return;
    m_displayModeIndex = value;
    if (value == ContinuousUpMode && m_continuousTop)
        EnterContinuousTop();
}

void TRtfRegion::SetContinuousTop(bool value)
{
    if (value == m_continuousTop)
        return;
    m_continuousTop = value;
    if (value && m_displayModeIndex == ContinuousUpMode)
        EnterContinuousTop();
    RaiseChanged(m_onChanged, this);
}

TRtfRegionList::TRtfRegionList()
{
    OnItemRemoving = [](TRtfRegion *item) {
        // An item without the new-file flag leaves its files on disk.
        if (!item->IsNewFile())
            return;
        const QString full = item->GetFullFileName();
        ProjectFiles::RemoveProjectFile(full);
        // The suffix is appended, not exchanged: a.rtf gives a.rtf.rvf.
        ProjectFiles::RemoveProjectFile(full + QStringLiteral(".rvf"));
        if (item->GetRtfType() == rtGrid)
            ProjectFiles::RemoveProjectFile(item->GetBitmapFileName());
    };
}
