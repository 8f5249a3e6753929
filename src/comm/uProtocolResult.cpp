#include "uProtocolResult.h"

#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "services/uEditorServices.h"

std::optional<QString> KnownCardModel(const QString &reported)
{
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    if (!models)
        return reported;
    const QString known = models->KnownName(reported);
    if (known.isEmpty())
        return std::nullopt;
    return known;
}

QString TProtocolResult::CardModel() const
{
    if (CardReply) {
        for (const TCardReplyItem &item : CardReply->items)
            if (item.field == TCardReplyItem::Field::Model)
                return item.text;
    }
    return {};
}

void TProtocolResult::ApplyTo(TDisplayInfo &display, TControlCardInfo &card) const
{
    if (DisplayReply)
        display.ApplyQueryReply(*DisplayReply);
    if (!CardReply)
        return;
    TCardQueryReply reply = *CardReply;
    for (auto item = reply.items.begin(); item != reply.items.end();) {
        if (item->field != TCardReplyItem::Field::Model) {
            ++item;
            continue;
        }
        if (const std::optional<QString> known = KnownCardModel(item->text)) {
            item->text = *known;
            ++item;
        } else {
            // Taken over, it would show as another model in the screen dialog and be
            // written back from there.
            item = reply.items.erase(item);
            TSystemConfigHandler::PostStatus(scUnknownCardModel);
        }
    }
    card.ApplyQueryReply(reply);
}
