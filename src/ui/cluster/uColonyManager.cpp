/*
 * Fills the rows of a card list from card records and turns raw card values into the texts of
 * their cells. AddCardRow writes what identifies the card and leaves the rest to UpdateCardRow,
 * which can be called again later on the same row. The text helpers look up the wording in the
 * current language and fall back to the built-in Chinese text when no language handler exists.
 */
#include "uColonyManager.h"

#include "cluster/uColonyCardInfo.h"
#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"

#include <QTreeWidget>

namespace {

// The row texts are the removable-drive export dialog's.
const QString kSection = QStringLiteral("TDlgUsbForm");

QString Text(const QString &key, const QString &def)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormMessage(kSection, key, def) : def;
}

// The card record keeps no switch times: the enabled text without its two times, and
// without the separators that led to them.
QString WithoutTimes(const QString &pattern, const QString &def)
{
    // Both times are filled in as empty, then separators are cut from the end only: "已启用，-" loses
    // "-" and then "，", leaving "已启用". The emptiness test guards back(), which needs at least one
    // character.
    QString text = TTextFormatter::FormatOr(pattern, def, {QString(), QString()});
    static const QString trailing = QStringLiteral(" ,-:;\u3001\uFF0C\uFF1A");
    while (!text.isEmpty() && trailing.contains(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QTreeWidgetItem *TColonyManager::AddCardRow(QTreeWidget &list, const TColonyCardInfo &card, bool checked,
                                            QStringList *names)
{
    auto *item = new QTreeWidgetItem(&list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The item joined the list on construction, so the count already includes it and the first row
    // gets number 1.
    item->setText(ccNumber, QString::number(list.topLevelItemCount()));
    item->setText(ccScreenName, card.Name);
    item->setText(ccDeviceId, card.Id);
    UpdateCardRow(*item, card);
    if (names)
        names->append(card.Id);
    // Setting a check state makes the tree emit itemChanged; by now the row's texts and the names
    // list are complete for any handler that reads them.
    item->setCheckState(ccNumber, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void TColonyManager::UpdateCardRow(QTreeWidgetItem &item, const TColonyCardInfo &card)
{
    // The online cell, the number and the check state are left as they are, so a refresh keeps the
    // user's selection.
    item.setText(ccModel, card.Model);
    item.setText(ccWidth, QString::number(card.Width));
    item.setText(ccHeight, QString::number(card.Height));
    item.setText(ccScanSet, ScanSetCaption(card.ScanSetIndex));
    item.setText(ccBrightness, BrightnessText(card.BrightValue));
    item.setText(ccTimedOnOff, TimedOnOffText(card.IsTimingSwitchScreen));
    item.setText(ccOperation, QString());
}

bool TColonyManager::FitsCardModel(const QString &model, int width, int height)
{
    TCardModelInfo record;
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    // A missing table, an unknown model and an unusable record all count as unknown and get the
    // 65535 limit; zero or negative sizes fail in every case.
    const bool known = models && models->FindModelByName(model, record) && record.IsUsable();
    const int maxWidth = known ? record.MaxWidth : 65535;
    const int maxHeight = known ? record.MaxHeight : 65535;
    return width >= 1 && width <= maxWidth && height >= 1 && height <= maxHeight;
}

QString TColonyManager::ScanSetCaption(int index)
{
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config || index < 0 || index >= config->ScanSetCount())
        return QString();
    return TSystemConfigHandler::GetScanSetCaption(config->ScanSet(index));
}

QString TColonyManager::BrightnessText(int brightness)
{
    // Any negative value means automatic brightness; 0 and above is shown as the manual level.
    if (brightness < 0)
        return Text(QStringLiteral("Messages.AutoAlertLight"), QStringLiteral("自动调节亮度"));
    const QString def = QStringLiteral("手动调节亮度：%d级");
    return TTextFormatter::FormatOr(Text(QStringLiteral("Messages.ManualAlertLight"), def), def, {brightness});
}

QString TColonyManager::TimedOnOffText(int timedOnOff)
{
    if (timedOnOff >= 0)
        return Text(QStringLiteral("Messages.MonitorTimeOnOffDisabled"), QStringLiteral("未启用。"));
    const QString def = QStringLiteral("已启用，%s-%s");
    return WithoutTimes(Text(QStringLiteral("Messages.MonitorTimeOnOffEnabled"), def), def);
}
