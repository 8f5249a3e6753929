#include "document/uProjectDocument.h"

#include "config/uCardModelInfo.h"
#include "uMonitorInfo.h"

bool TProjectDocument::TakeCardModel(TLedFactory &screen, const QString &model)
{
    TControlCardInfo &card = screen.MonitorInfo().ControlCardInfo();
    if (card.Model() == model)
        return false;
    card.SetModel(model);
    // The record's storage is the table's for its model whenever the screen is read again;
    // the one kept now is the same, so a saved project reopens with what it showed.
    const TCardModelInfoHandler *models = m_services.CardModels ? m_services.CardModels : TCardModelInfoHandler::Global();
    if (models) {
        TCardModelInfo record;
        models->FindModel(model, card.ColorCount(), card.GreyScale(), record);
        card.SetStorageSize(record.StorageSize());
    }
    MarkChanged();
    Q_EMIT propertyChanged(TProjectItem::Of(&screen), TProjectProperty::Card);
    return true;
}
