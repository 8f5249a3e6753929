/*
 * Splits a status reply and stores each item's value in the card field that its first letter
 * selects, so a repeated letter leaves the last value standing.
 */
#include "cluster/uColonyCardInfo.h"

#include "uCommonHelper.h"

#include <QStringList>

namespace {

std::int32_t StatusInt(const QString &value)
{
    bool ok = false;
    const int result = value.toInt(&ok, 10);
    if (!ok)
        throw TColonyStatusError(
            QString(QLatin1Char('\'') + value + QStringLiteral("' is not a valid integer value"))
                .toStdString());
    return result;
}

} // namespace

void TColonyCardInfo::ParseColonyStatus(const QString &text)
{
    const QStringList items = CommonHelper::SplitByComma(text);
    for (const QString &item : items) {
        if (item.size() < 2)
            continue;
        // W128 splits into letter W and value 128, which becomes Width. Letters are
        // case-sensitive: t sets ScanSetIndex, T falls to the default.
        const QString value = item.mid(1);
        switch (item.at(0).unicode()) {
        case 'P': Model = value; break;
        case 'W': Width = StatusInt(value); break;
        case 'H': Height = StatusInt(value); break;
        case 'B': BrightValue = StatusInt(value); break;
        case 't': ScanSetIndex = StatusInt(value); break;
        case 'A': IsTimingSwitchScreen = StatusInt(value); break;
        case 'D': Capcity = StatusInt(value); break;
        default: break;
        }
    }
}
