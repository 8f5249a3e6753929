/*
 * Checks a screen against the limits of a card model: programs, regions, regions of one kind, and
 * overlap. The counting checks add the planned number to what is present, so they are asked before
 * anything is added.
 */
#include "language/uLanguageHandler.h"
#include "uLedFactory.h"

bool TLedFactory::ExceedsMaxPrograms(int count, const TCardModelInfo &model) const
{
    // Reaching the limit exactly is allowed: with a maximum of 8 and 7 present, adding 1 gives
    // false and adding 2 gives true.
    return model.MaxPrograms < count + m_programs.Count();
}

bool TLedFactory::ExceedsMaxRegions(const TProgramInfo &program, int count, const TCardModelInfo &model)
{
    return model.MaxRegions < count + program.Regions().Count();
}

bool TLedFactory::ExceedsMaxRegionsOfKind(const TProgramInfo &program, int kind, int count, int &limit,
                                          const TCardModelInfo &model)
{
    if (kind < 0 || kind > 6)
        return false;
    int present = 0;
    for (const auto &region : program.Regions().Items())
        if (region->KindNumber() == kind)
            ++present;
    limit = model.MaxRegionsOfKind(kind);
    return limit < count + present;
}

bool TLedFactory::CheckRegionOverlap(QString &message, const TCardModelInfo &model) const
{
    if (model.AllowOverlap)
        return true;
    for (const auto &program : m_programs.Items()) {
        const auto &regions = program->Regions().Items();
        // Starting j after i compares each pair once and no region with itself: three regions give
        // 0-1, 0-2 and 1-2.
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size(); ++j) {
                if (!regions[i]->GetRect().Overlaps(regions[j]->GetRect()))
                    continue;
                const QString def = QStringLiteral("操作失败，%s:含有重叠区域。");
                const TLanguageHandler *language = TLanguageHandler::Global();
                // Without a global language handler, the built-in text is used and its %s is
                // replaced here.
                message = language ? language->FormatFormMessage(QStringLiteral("TMainForm"),
                                                                 QStringLiteral("Messages.RegionOverlapping"), def,
                                                                 {program->Name()})
                                   : QString(def).replace(QStringLiteral("%s"), program->Name());
                return false;
            }
    }
    return true;
}
