/*
 * Walks the screen's programs and their regions and makes one text line for each missing file of a
 * picture region, in program and region order; no missing file gives an empty list.
 */
#include "uMissingFilesLog.h"

#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"
#include "regions/uItemFileLocator.h"
#include "regions/uPictureRegionInfo.h"
#include "uLedFactory.h"
#include "uProgramInfo.h"

namespace MissingFilesLog {

QStringList Lines(const TLedFactory &screen)
{
    const QString def = QStringLiteral("节目“%s”区域“%s”的文件“%s”不存在：此区域在屏上为空白。");
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString pattern = language ? language->GetMessage(QStringLiteral("Comm.SendMissingFile"), def) : def;
    QStringList lines;
    for (const auto &program : screen.Programs().Items()) {
        for (const auto &region : program->Regions().Items()) {
            // Besides skipping other kinds, this check is what makes the static_cast below valid.
            if (region->Kind() != TRegionKind::Picture)
                continue;
            for (const QString &file : TItemFileLocator::MissingFiles(static_cast<const TPictureRegionInfo &>(*region)))
                lines << TTextFormatter::FormatOr(pattern, def, {program->Name(), region->Name(), file});
        }
    }
    return lines;
}

} // namespace MissingFilesLog
