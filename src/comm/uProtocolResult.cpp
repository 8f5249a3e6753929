#include "uProtocolResult.h"

void TProtocolResult::ApplyTo(TDisplayInfo &display, TControlCardInfo &card) const
{
    if (DisplayReply)
        display.ApplyQueryReply(*DisplayReply);
    if (CardReply)
        card.ApplyQueryReply(*CardReply);
}
