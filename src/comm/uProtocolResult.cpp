/*
 * Carries the parsed replies of an exchange over into the display and card settings. Card replies
 * first pass through KnownModelsOnly, which drops a model the table does not know. ApplyTo then
 * applies everything directly, while ApplyCardAnswer holds back the model and storage size and
 * returns them to the caller as a change.
 */
#include "uProtocolResult.h"

#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "services/uEditorServices.h"

std::optional<QString> KnownCardModel(const QString &reported)
{
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    // Without a model table nothing can be checked, so the reported name passes as it is.
    if (!models)
        return reported;
    const QString known = models->KnownName(reported);
    if (known.isEmpty())
        return std::nullopt;
    return known;
}

QString TProtocolResult::CardModel() const
{
    // Returns the name just as the card reported it, not checked against the table.
    if (CardReply) {
        for (const TCardReplyItem &item : CardReply->items)
            if (item.field == TCardReplyItem::Field::Model)
                return item.text;
    }
    return {};
}

namespace {

// The reply without a model the table does not know: taken over, it would show as another
// model in the screen dialog and be written back from there.
TCardQueryReply KnownModelsOnly(TCardQueryReply reply)
{
    for (auto item = reply.items.begin(); item != reply.items.end();) {
        if (item->field != TCardReplyItem::Field::Model) {
            ++item;
            continue;
        }
        if (const std::optional<QString> known = KnownCardModel(item->text)) {
            item->text = *known;
            ++item;
        } else {
            // Erasing yields the next item, so the loop must not advance again here.
            item = reply.items.erase(item);
            TSystemConfigHandler::PostStatus(scUnknownCardModel);
        }
    }
    return reply;
}

} // namespace

void TProtocolResult::ApplyTo(TDisplayInfo &display, TControlCardInfo &card) const
{
    if (DisplayReply)
        display.ApplyQueryReply(*DisplayReply);
    if (CardReply)
        card.ApplyQueryReply(KnownModelsOnly(*CardReply));
}

TCardChange TProtocolResult::ApplyCardAnswer(TControlCardInfo &card) const
{
    TCardChange change;
    if (!CardReply)
        return change;
    TCardQueryReply quiet = KnownModelsOnly(*CardReply);
    for (auto item = quiet.items.begin(); item != quiet.items.end();) {
        // A model equal to the card's current one is no change, yet it is still taken out of the
        // reply below.
        if (item->field == TCardReplyItem::Field::Model && item->text != card.Model())
            change.Model = item->text;
        else if (item->field == TCardReplyItem::Field::StorageSize)
            change.StorageSize = item->number;
        const bool left = item->field == TCardReplyItem::Field::Model || item->field == TCardReplyItem::Field::StorageSize;
        // Both kinds leave the reply whether or not a change was recorded, so applying the rest
        // cannot alter them on the card.
        item = left ? quiet.items.erase(item) : std::next(item);
    }
    TControlCardInfo answered; // no change handler: its setters tell nobody
    // Starts from the card's present values, so that fields the reply does not mention survive the
    // assignment back.
    answered.Assign(card);
    answered.ApplyQueryReply(quiet);
    card.Assign(answered);
    return change;
}
