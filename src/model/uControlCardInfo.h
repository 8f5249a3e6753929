#pragma once

#include "uLetterCodedText.h"
#include "uNotifyEvent.h"
#include "uReadReport.h"

#include <QString>

#include <optional>
#include <vector>

class Tdm;

// One readable item of a card-query reply, as a plain value (read on the worker, applied
// on the interface thread).
struct TCardReplyItem
{
    enum class Field {
        Model,
        Version,
        StorageSize,
        Replyd,
        Replyw,
        Replyb,
        ReplyT,
        ReplyI,
        Replyi,
        Serial,
        CardWidth,
        CardHeight,
        ColorCount,
        GreyScale
    };
    Field field = Field::Model;
    QString text;      // Model, Version, Serial
    qint64 number = 0; // the numeric fields; GreyScale already as a level count
};

struct TCardQueryReply
{
    std::vector<TCardReplyItem> items; // in reply order, up to the first bad item
    std::optional<TReplyFault> fault;
};

// The controller card of a screen: its model and what it reported about itself. Only
// Model, ColorCount and GreyScale are stored in the project. Every setter raises OnChanged.
class TControlCardInfo : public TChangeNotifier<TControlCardInfo>
{
public:
    static constexpr int kSerialLength = 15;
    // The largest storage a card can report: the file format holds it in 32 bits.
    static constexpr qint64 kMaxStorageSize = 0xFFFFFFFFLL;

    TControlCardInfo() = default;
    TControlCardInfo(const TControlCardInfo &) = delete;
    TControlCardInfo &operator=(const TControlCardInfo &) = delete;

    const QString &Model() const { return m_model; }
    const QString &Version() const { return m_version; }
    // Content storage of the card in bytes.
    qint64 StorageSize() const { return m_storageSize; }
    qint32 Replyd() const { return m_replyd; }
    qint32 Replyw() const { return m_replyw; }
    qint32 Replyb() const { return m_replyb; }
    qint32 ReplyT() const { return m_replyT; }
    qint32 ReplyI() const { return m_replyI; }
    qint32 Replyi() const { return m_replyi; }
    const QString &Serial() const { return m_serial; }
    qint32 CardWidth() const { return m_cardWidth; }
    qint32 CardHeight() const { return m_cardHeight; }
    // 1 single, 2 double, 3 full colour.
    qint32 ColorCount() const { return m_colorCount; }
    // The grey mode (0, 1, 2) when set by the editor, the level count (0, 32, 256) when
    // set from a card reply; stored and loaded unchanged either way.
    qint32 GreyScale() const { return m_greyScale; }

    void SetModel(const QString &value) { Store(m_model, value); }
    void SetVersion(const QString &value) { Store(m_version, value); }
    void SetStorageSize(qint64 value) { Store(m_storageSize, value); }
    void SetReplyd(qint32 value) { Store(m_replyd, value); }
    void SetReplyw(qint32 value) { Store(m_replyw, value); }
    void SetReplyb(qint32 value) { Store(m_replyb, value); }
    void SetReplyT(qint32 value) { Store(m_replyT, value); }
    void SetReplyI(qint32 value) { Store(m_replyI, value); }
    void SetReplyi(qint32 value) { Store(m_replyi, value); }
    void SetSerial(const QString &value) { Store(m_serial, value); }
    void SetCardWidth(qint32 value) { Store(m_cardWidth, value); }
    void SetCardHeight(qint32 value) { Store(m_cardHeight, value); }
    void SetColorCount(qint32 value) { Store(m_colorCount, value); }
    void SetGreyScale(qint32 value) { Store(m_greyScale, value); }

    // 32 for 5, 256 for 8, 0 for anything else.
    static qint32 GreyCodeToLevels(qint64 code);

    // Reads a card-query reply ("P..,V..,D..,...") without touching any screen.
    static TCardQueryReply ReadQueryReply(const QString &text);
    // Applies what ReadQueryReply read, through the setters (one event per item).
    void ApplyQueryReply(const TCardQueryReply &reply);
    // Both steps; the items before a bad one are applied, then TReplyFormatError is raised.
    void ParseQueryReply(const QString &text);

    // Every field directly, no event.
    void Assign(const TControlCardInfo &other);

    // One ControlCardInfo row (Model, ColorCount, GreyScale); raises TSqlError on failure.
    void SaveToDb(const Tdm &db, qint32 id) const;
    // Those three columns without events; a missing row keeps them and is reported.
    bool LoadFromDb(const Tdm &db, qint32 id, TReadReport &report);

private:
    QString m_model = QStringLiteral("Dravin");
    QString m_version;
    qint64 m_storageSize = 0;
    qint32 m_replyd = 0;
    qint32 m_replyw = 0;
    qint32 m_replyb = 0;
    qint32 m_replyT = 0;
    qint32 m_replyI = 0;
    qint32 m_replyi = 0;
    QString m_serial;
    qint32 m_cardWidth = 0;
    qint32 m_cardHeight = 0;
    qint32 m_colorCount = 0;
    qint32 m_greyScale = 0;
};
