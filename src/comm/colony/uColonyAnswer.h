#pragma once

#include "cluster/uColonyCardInfo.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>
#include <vector>

// The letter of the result field of the cluster server's answers: "R".
QString ColonyResultKey();

// The cluster server's answers read as plain values. Nothing in them is trusted: fields
// that do not read are skipped, never raised on.
class TColonyAnswer
{
public:
    // The first character of the result field; a null character when the answer has no
    // result field or it is empty.
    static QChar ResultOf(const QByteArray &payload);

    // The card records of a card-list answer, in the answer's order. Records are separated
    // by ";", fields by ","; empty ones are skipped. A field is a case-sensitive letter and
    // its value: S id (its first 14 characters), M model, W width, H height, T scan-set
    // index, C communication type, B brightness, A timed on/off, U capacity. Other letters,
    // and numbers that are not whole decimals, are left out. A record without S has the
    // empty id; a later record of an id already read is dropped.
    static std::vector<std::unique_ptr<TColonyCardInfo>> ReadCardList(const QString &text);

private:
    static std::unique_ptr<TColonyCardInfo> ReadRecord(const QString &record);
    static void ReadField(TColonyCardInfo &card, QChar letter, const QString &value);
};
