/*
 * Reads the cluster server's answers. ReadCardList cuts the text into records, ReadRecord cuts a
 * record into fields, and ReadField stores each value by its letter.
 */
#include "uColonyAnswer.h"

#include "frames/uProtocolHelper.h"

#include <QSet>
#include <QStringList>

namespace {

constexpr int kIdLength = 14;

bool ReadNumber(const QString &value, std::int32_t &target)
{
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    // The target changes only on success, so a bad number leaves the card's earlier value in
    // place.
    if (ok)
        target = number;
    return ok;
}

} // namespace

QString ColonyResultKey()
{
    return QStringLiteral("R");
}

QChar TColonyAnswer::ResultOf(const QByteArray &payload)
{
    const QString value = ProtocolHelper::GetField(payload, ColonyResultKey().at(0));
    return value.isEmpty() ? QChar() : value.at(0);
}

std::vector<std::unique_ptr<TColonyCardInfo>> TColonyAnswer::ReadCardList(const QString &text)
{
    std::vector<std::unique_ptr<TColonyCardInfo>> cards;
    QSet<QString> ids;
    for (const QString &record : text.split(u';', Qt::SkipEmptyParts)) {
        std::unique_ptr<TColonyCardInfo> card = ReadRecord(record);
        // The first record wins: "S1,W64;S1,W128" gives one card of width 64. Ids are compared
        // after being cut to 14 characters, and of the records without an id only the first stays.
        if (ids.contains(card->Id))
            continue;
        ids.insert(card->Id);
        cards.push_back(std::move(card));
    }
    return cards;
}

std::unique_ptr<TColonyCardInfo> TColonyAnswer::ReadRecord(const QString &record)
{
    auto card = std::make_unique<TColonyCardInfo>();
    // Skipping empty parts also guarantees that field.at(0) exists.
    for (const QString &field : record.split(u',', Qt::SkipEmptyParts))
        ReadField(*card, field.at(0), field.mid(1));
    return card;
}

void TColonyAnswer::ReadField(TColonyCardInfo &card, QChar letter, const QString &value)
{
    switch (letter.unicode()) {
    case u'S': card.Id = value.left(kIdLength); break;
    case u'M': card.Model = value; break;
    case u'W': ReadNumber(value, card.Width); break;
    case u'H': ReadNumber(value, card.Height); break;
    case u'T': ReadNumber(value, card.ScanSetIndex); break;
    case u'C': ReadNumber(value, card.CommunicationType); break;
    case u'B': ReadNumber(value, card.BrightValue); break;
    case u'A': ReadNumber(value, card.IsTimingSwitchScreen); break;
    case u'U': ReadNumber(value, card.Capcity); break;
    default: break;
    }
}
