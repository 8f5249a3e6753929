/*
 * Makes default names for new screens, programs and regions, and names for copies. Each New method
 * fetches a pattern in the user's language, proposes a number from what the model holds, and lets
 * MakeUnique settle it against the siblings' names. The names are read at the call, so the result
 * is unique only until a sibling is added or renamed.
 */
#include "document/uProjectNames.h"

#include "language/uTextFormatter.h"
#include "uLedFactory.h"

namespace {

struct TRegionNamePattern
{
    // Looks the pattern up in the language file, so its spelling must match the entry there.
    const char *key;
    const char16_t *pattern;
};

TRegionNamePattern RegionNamePatternOf(int kind)
{
    // Indexed by the region's kind number, so the order matters. The bound 7 below must follow the
    // number of entries.
    static const TRegionNamePattern kinds[] = {
        {"Messages.RegionNameText", u"字幕%d"},
        {"Messages.RegionNamePicture", u"图文%d"},
        {"Messages.RegionNameClock", u"时钟%d"},
        {"Messages.RegionNameWatch", u"表盘%d"},
        {"Messages.RegionNameFlashText", u"炫动字%d"},
        {"Messages.RegionNameTiming", u"计时%d"},
        {"Messages.RegionNameTempreture", u"温度%d"},
    };
    if (kind >= 0 && kind < 7)
        return kinds[kind];
    return {"Messages.RegionNameDefaul", u"区域%d"};
}

// The name of every item of a model list, in list order.
template <class TList, class TNameOf>
QStringList NamesIn(const TList &list, TNameOf nameOf)
{
    QStringList names;
    names.reserve(list.Count());
    for (const auto &item : list.Items())
        names << nameOf(*item);
    return names;
}

} // namespace

QString TProjectNames::MakeUnique(const QString &pattern, int number, const QStringList &taken)
{
    const auto format = [&](int n) { return TTextFormatter::FormatOr(pattern, pattern, {n}); };
    QString candidate = format(number);
    if (!taken.contains(candidate))
        return candidate;
    // A pattern without a placeholder formats alike for 1 and 2. It would repeat one name forever,
    // so the loop appends the number itself.
    const bool numbered = format(1) != format(2);
    // Ends because each n gives a new name and the taken list is finite. With 字幕1 and 字幕3 taken
    // and number 3, 字幕3 fails, then 字幕1, and 字幕2 is returned.
    for (int n = numbered ? 1 : 2;; ++n) {
        QString next = numbered ? format(n) : pattern + QString::number(n);
        if (!taken.contains(next))
            return next;
    }
}

QString TProjectNames::MakeClone(const QString &name, const QStringList &taken) const
{
    // The prefix goes before the whole name, so a copy of "复件 A" becomes "复件 复件 A".
    const QString prefix = m_texts.Form(QStringLiteral("Messages.CloneAddText"), QStringLiteral("复件"));
    QString candidate = prefix + QLatin1Char(' ') + name;
    for (int n = 2; taken.contains(candidate); ++n)
        candidate = prefix + QStringLiteral(" (") + QString::number(n) + QStringLiteral(") ") + name;
    return candidate;
}

QString TProjectNames::NewScreen(const TLedFactoryList &screens) const
{
    return MakeUnique(m_texts.Form(QStringLiteral("Messages.MonitorName"), QStringLiteral("显示屏%d")),
                      screens.Count() + 1, NamesOf(screens));
}

QString TProjectNames::NewProgram(const TLedFactory &screen) const
{
    // The built-in pattern has no placeholder, so the count matters only when the language's text
    // carries one.
    return MakeUnique(m_texts.Form(QStringLiteral("Messages.ProgramName"), QStringLiteral("节目")),
                      screen.Programs().Count() + 1, NamesOf(screen));
}

QString TProjectNames::NewRegion(const TProgramInfo &program, int kind) const
{
    const TRegionNamePattern text = RegionNamePatternOf(kind);
    // Only regions of this kind are counted: two clocks and a text propose number 3 for the next
    // clock.
    int same = 0;
    for (const auto &region : program.Regions().Items())
        same += region->KindNumber() == kind ? 1 : 0;
    return MakeUnique(m_texts.Form(QLatin1String(text.key), QString::fromUtf16(text.pattern)), same + 1,
                      NamesOf(program));
}

QStringList TProjectNames::NamesOf(const TLedFactoryList &screens)
{
    return NamesIn(screens, [](const TLedFactory &screen) { return screen.MonitorInfo().Name(); });
}

QStringList TProjectNames::NamesOf(const TLedFactory &screen)
{
    return NamesIn(screen.Programs(), [](const TProgramInfo &program) { return program.Name(); });
}

QStringList TProjectNames::NamesOf(const TProgramInfo &program)
{
    return NamesIn(program.Regions(), [](const TRegionInfo &region) { return region.Name(); });
}
