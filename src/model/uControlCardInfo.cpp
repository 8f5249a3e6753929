/*
 * Turns the letter-coded reply of a card query into card properties and stores a few of them in
 * the database. ReadQueryReply splits the text into checked items without touching the card,
 * ApplyQueryReply passes them to the setters, and ParseQueryReply does both and then throws if an
 * item was faulty. The letter table decides which field an item fills, whether it is text, and
 * which numbers are accepted.
 */
#include "uControlCardInfo.h"

#include "uDm.h"
#include "rows/uRowAccess.h"

#include <limits>

namespace {

using Field = TCardReplyItem::Field;

// One letter of the reply and how its value is read; min and max matter only when isText is false.
struct TLetterField
{
    char letter;
    Field field;
    bool isText;
    qint64 min;
    qint64 max;
};

// The 32-bit limits keep the cast to qint32 in ApplyQueryReply from losing digits; StorageSize has
// its own limit and is passed on without that cast.
constexpr qint64 kIntMin = std::numeric_limits<qint32>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();

// The letters of the card-query reply; sizes and counts the card reports may not be
// negative, and the storage size must fit the 32 bits the card files hold.
constexpr TLetterField kLetters[] = {
    {'P', Field::Model, true, 0, 0},
    {'V', Field::Version, true, 0, 0},
    {'D', Field::StorageSize, false, 0, TControlCardInfo::kMaxStorageSize},
    {'d', Field::Replyd, false, kIntMin, kIntMax},
    {'w', Field::Replyw, false, kIntMin, kIntMax},
    {'b', Field::Replyb, false, kIntMin, kIntMax},
    {'T', Field::ReplyT, false, kIntMin, kIntMax},
    {'I', Field::ReplyI, false, kIntMin, kIntMax},
    {'i', Field::Replyi, false, kIntMin, kIntMax},
    {'S', Field::Serial, true, 0, 0},
    {'W', Field::CardWidth, false, 0, kIntMax},
    {'H', Field::CardHeight, false, 0, kIntMax},
    {'c', Field::ColorCount, false, 0, kIntMax},
    {'g', Field::GreyScale, false, kIntMin, kIntMax},
};

// Case matters: 'D' is the storage size, while 'd' fills another field. Null means the letter is
// not in the table.
const TLetterField *FindLetter(QChar letter)
{
    for (const TLetterField &entry : kLetters)
        if (letter == QLatin1Char(entry.letter))
            return &entry;
    return nullptr;
}

} // namespace

// Both known codes are powers of two, 2^5 = 32 and 2^8 = 256, but the rule is not applied to
// others: code 4 gives 0, not 16.
qint32 TControlCardInfo::GreyCodeToLevels(qint64 code)
{
    if (code == 5)
        return 32;
    if (code == 8)
        return 256;
    return 0;
}

// The first character names the field and the rest is its value: "W64" gives a CardWidth of 64.
// Items without a value and unknown letters are skipped, but a number that cannot be accepted ends
// the reading, with the items before it kept.
TCardQueryReply TControlCardInfo::ReadQueryReply(const QString &text)
{
    TCardQueryReply reply;
    for (const QString &item : TLetterCodedText::Items(text)) {
        if (item.size() < 2)
            continue;
        const TLetterField *entry = FindLetter(item.at(0));
        if (!entry)
            continue;
        const QString value = item.mid(1);
        TCardReplyItem read;
        read.field = entry->field;
        if (entry->isText) {
            read.text = entry->field == Field::Serial ? value.left(kSerialLength) : value;
        } else if (!TLetterCodedText::ReadInt(value, entry->min, entry->max, read.number)) {
            reply.fault = TReplyFault{item, QStringLiteral("not a number in %1..%2").arg(entry->min).arg(entry->max)};
            break;
        }
        // Converted after the range check, so "g5" travels on as 32; ApplyQueryReply must not
        // convert it again.
        if (entry->field == Field::GreyScale)
            read.number = GreyCodeToLevels(read.number);
        reply.items.push_back(read);
    }
    return reply;
}

// Items are applied in reply order, so when a letter occurs twice the later value is set last.
void TControlCardInfo::ApplyQueryReply(const TCardQueryReply &reply)
{
    for (const TCardReplyItem &item : reply.items) {
        const auto n = qint32(item.number);
        switch (item.field) {
        case Field::Model: SetModel(item.text); break;
        case Field::Version: SetVersion(item.text); break;
        case Field::StorageSize: SetStorageSize(item.number); break;
        case Field::Replyd: SetReplyd(n); break;
        case Field::Replyw: SetReplyw(n); break;
        case Field::Replyb: SetReplyb(n); break;
        case Field::ReplyT: SetReplyT(n); break;
        case Field::ReplyI: SetReplyI(n); break;
        case Field::Replyi: SetReplyi(n); break;
        case Field::Serial: SetSerial(item.text); break;
        case Field::CardWidth: SetCardWidth(n); break;
        case Field::CardHeight: SetCardHeight(n); break;
        case Field::ColorCount: SetColorCount(n); break;
        case Field::GreyScale: SetGreyScale(n); break;
        }
    }
}

void TControlCardInfo::ParseQueryReply(const QString &text)
{
    const TCardQueryReply reply = ReadQueryReply(text);
    // Applied before the throw: for the items "PX1", "D-1" and "W64" the model is set, the storage
    // size and width stay as they were, and the caller gets the exception.
    ApplyQueryReply(reply);
    if (reply.fault)
        throw TReplyFormatError(*reply.fault);
}

// Copies the members directly instead of calling the setters; a new member has to be added here as
// well.
void TControlCardInfo::Assign(const TControlCardInfo &other)
{
    m_model = other.m_model;
    m_version = other.m_version;
    m_storageSize = other.m_storageSize;
    m_replyd = other.m_replyd;
    m_replyw = other.m_replyw;
    m_replyb = other.m_replyb;
    m_replyT = other.m_replyT;
    m_replyI = other.m_replyI;
    m_replyi = other.m_replyi;
    m_serial = other.m_serial;
    m_cardWidth = other.m_cardWidth;
    m_cardHeight = other.m_cardHeight;
    m_colorCount = other.m_colorCount;
    m_greyScale = other.m_greyScale;
}

// Only these three properties are stored; the grey scale is written as m_greyScale holds it, which
// after a reply means levels, not the card's code.
void TControlCardInfo::SaveToDb(const Tdm &db, qint32 id) const
{
    TRowAccess::Insert(db, "ControlCardInfo", {"ID", "Model", "ColorCount", "GreyScale"},
                       {SqlInt(id), SqlText(m_model), SqlInt(m_colorCount), SqlInt(m_greyScale)});
}

bool TControlCardInfo::LoadFromDb(const Tdm &db, qint32 id, TReadReport &report)
{
    const auto row = TRowAccess::SelectById(db, "ControlCardInfo", {"Model", "ColorCount", "GreyScale"}, id, report);
    if (!row)
        return false;
    // The reader's numbers are positions in the column list above, so the two must change
    // together. Properties outside that list keep the values they had before the load.
    TRowReader read(*row, "ControlCardInfo", id, report);
    read.Text(0, m_model);
    read.Int(1, m_colorCount, 0);
    read.Int(2, m_greyScale, 0);
    return true;
}
