#pragma once

#include "uControlCardInfo.h"
#include "uDisplayInfo.h"
#include "uProtocolType.h"
#include "uResultCodeType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class ProtocolParameterInfo;
class TMonitorInfo;

// Which request a result answers, for handlers that serve several at once. The objects
// are named, never read or owned, by the result.
struct TResultContext
{
    const TMonitorInfo *Screen = nullptr;
    std::optional<TProtocolType> ProtocolType;
    const ProtocolParameterInfo *Parameter = nullptr;
};

// What a card's answer says that differs from what the screen records: another model
// (which the project takes, through its document) and another storage capacity (which the
// send checks the content against; the screen's record keeps the card-model table's).
struct TCardChange
{
    std::optional<QString> Model;
    std::optional<qint64> StorageSize;

    bool Any() const { return Model || StorageSize; }
};

// The outcome of one exchange: code, the accepted reply, an error text and what the
// caller needs to know which request it answers. A value type: copies are independent.
struct TProtocolResult
{
    QString Name;         // caller's label (tagged execute)
    std::int32_t Tag = 0; // caller's tag (tagged execute)
    ResultCodeType ResultCode = ResultCodeType::Fail;
    std::uint16_t ReplyCode = 0; // code of the accepted reply frame
    QByteArray Data;             // payload of the accepted reply frame
    QString Message;             // error text when an exception ended the exchange
    TResultContext Context;
    // Replies of the query commands read into plain values on the worker; the interface
    // thread applies them to the screen (ApplyTo).
    std::optional<TDisplayQueryReply> DisplayReply;
    std::optional<TCardQueryReply> CardReply;

    // Applies the replies through the setters. A model the card-model table does not know
    // is not taken: the screen keeps its own, and the editor's status bar says so.
    void ApplyTo(TDisplayInfo &display, TControlCardInfo &card) const;
    // What the card says of itself (serial number, version, sizes) taken quietly into the
    // record: none of it is the project's. The model and the capacity are left to the
    // caller: the model comes back where it differs from the record's (the project's to
    // take, through its document), the capacity as the card reported it.
    TCardChange ApplyCardAnswer(TControlCardInfo &card) const;
    // The model the card named; empty when it named none.
    QString CardModel() const;

    bool Succeeded() const { return ResultCode == ResultCodeType::Success; }
};

// The table's spelling of a model a card named, nothing when the table does not know it
// (without a table, the name as named).
std::optional<QString> KnownCardModel(const QString &reported);
