/*
 * Decides whether a region holds anything to show, by laying its RTF out in a scratch document and
 * looking for text, pictures or tables.
 */
#include "uRegionContentCheck.h"

#include "rtf/uRtfReader.h"
#include "uLogHandler.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRtfRegion.h"
#include "regions/uTextRegionInfo.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

namespace RegionContentCheck {

bool IsRtfEmpty(const QByteArray &rtf)
{
    // Tables are child frames of the root frame, so a table with blank cells still counts as
    // content, while spaces and line breaks alone do not.
    QTextDocument document;
    TRtfReader::Read(rtf, document);
    // A picture or a table cell shows up as a character of its own.
    return document.toPlainText().trimmed().isEmpty() && document.rootFrame()->childFrames().isEmpty();
}

namespace {

bool IsPictureRegionEmpty(const TPictureRegionInfo &region)
{
    if (region.Items().Count() == 0)
        return true;
    for (const auto &item : region.Items().Items()) {
        // The first pass settles the matter without opening a file when one item is not RTF.
        if (item->GetRtfType() != rtRtf)
            return false;
    }
    for (const auto &item : region.Items().Items()) {
        QFile file(item->GetFullFileName());
        if (!file.open(QIODevice::ReadOnly)) {
            // An item that cannot be read is left out of the judgement.
            TLogHandler::Log(QStringLiteral("Content check skips %1: %2").arg(file.fileName(), file.errorString()));
            continue;
        }
        if (!IsRtfEmpty(file.readAll()))
            return false;
    }
    // Also reached when no item could be read, so such a region counts as empty.
    return true;
}

} // namespace

bool IsRegionEmpty(const TRegionInfo &region)
{
    // The kind number decides which class the region is cast to, so number and class must stay
    // matched.
    switch (region.KindNumber()) {
    case 0:
        return IsRtfEmpty(static_cast<const TTextRegionInfo &>(region).Rtf().toUtf8());
    case 1:
        return IsPictureRegionEmpty(static_cast<const TPictureRegionInfo &>(region));
    default:
        return false;
    }
}

} // namespace RegionContentCheck
