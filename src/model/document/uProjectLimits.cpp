/*
 * Checks an intended addition against the card-model record of the receiving screen and turns an
 * excess into one message, an empty list meaning that it fits. The record is fetched anew for each
 * check, so a changed card model counts from the next call. TLedFactory does the comparing; the
 * combined checks chain the single ones and stop at the first refusal.
 */
#include "document/uProjectLimits.h"

#include "uLedFactory.h"

TCardModelInfo TProjectLimits::RecordOf(const TLedFactory &screen) const
{
    return screen.MonitorInfo().GetCardModelRecord(m_models);
}

QStringList TProjectLimits::Programs(const TLedFactory &screen, int count) const
{
    const TCardModelInfo model = RecordOf(screen);
    if (!screen.ExceedsMaxPrograms(count, model))
        return {};
    return {m_texts.FormFormat(QStringLiteral("Messages.MaxProgramCountInfo"), QStringLiteral("最大支持%d个节目！"),
                               {model.MaxPrograms})};
}

QStringList TProjectLimits::Regions(const TLedFactory &screen, const TProgramInfo &program, int count) const
{
    const TCardModelInfo model = RecordOf(screen);
    if (!TLedFactory::ExceedsMaxRegions(program, count, model))
        return {};
    return {m_texts.FormFormat(QStringLiteral("Messages.MaxRegionCountInfo"), QStringLiteral("最大支持%d个区域！"),
                               {model.MaxRegions})};
}

QStringList TProjectLimits::RegionsOfKind(const TLedFactory &screen, const TProgramInfo &program, int kind,
                                          int count) const
{
    const TCardModelInfo model = RecordOf(screen);
    // Filled in by the check below, because the limit depends on the kind, and then shown in the
    // message.
    int limit = 0;
    if (!TLedFactory::ExceedsMaxRegionsOfKind(program, kind, count, limit, model))
        return {};
    return {m_texts.FormFormat(QStringLiteral("Messages.MaxRegionDetailCountInfo"),
                               QStringLiteral("该区域最大支持%d个！"), {limit})};
}

QStringList TProjectLimits::NewRegion(const TLedFactory &screen, const TProgramInfo &program, int kind) const
{
    QStringList problems = Regions(screen, program, 1);
    return problems.isEmpty() ? RegionsOfKind(screen, program, kind, 1) : problems;
}

QStringList TProjectLimits::PastedProgram(const TLedFactory &screen, const TProgramInfo &source) const
{
    QStringList problems = Programs(screen, 1);
    if (!problems.isEmpty())
        return problems;
    // Stands in for the copy before it exists, so that only the source's regions are counted. The
    // constructor takes height before width.
    const TProgramInfo empty(screen.MonitorInfo().Height(), screen.MonitorInfo().Width());
    problems = Regions(screen, empty, source.Regions().Count());
    // Ends at the first kind refused, or at once if the total was. A source with three regions of
    // kind 2 and one of kind 5 asks for 3 of kind 2, then 1 of kind 5.
    for (int kind = 0; kind < 7 && problems.isEmpty(); ++kind) {
        int count = 0;
        for (const auto &region : source.Regions().Items())
            count += region->KindNumber() == kind ? 1 : 0;
        if (count > 0)
            problems = RegionsOfKind(screen, empty, kind, count);
    }
    return problems;
}
