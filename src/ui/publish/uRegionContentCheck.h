#pragma once

#include <QByteArray>

class TRegionInfo;

// Whether a region has anything a card could show. Text regions and the RTF items of
// picture regions are judged by the text their RTF lays out; every other kind, and every
// picture item that is not RTF, counts as content.
namespace RegionContentCheck {

bool IsRtfEmpty(const QByteArray &rtf);
bool IsRegionEmpty(const TRegionInfo &region);

} // namespace RegionContentCheck
