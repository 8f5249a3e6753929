/*
 * Reads reply payloads as text, as a number or as a lettered field, and keeps the process-wide
 * packet size. Both the number and the field reader go through BytesToString.
 */
#include "uProtocolHelper.h"

#include "uProtocolError.h"

#include <QStringDecoder>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<int> g_packetSize{512};
// Fixed, so SetPacketSize does not affect it.
constexpr int kColonyPacketSize = 512;

} // namespace

QString ProtocolHelper::BytesToString(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError() && !text.isEmpty())
        return text;
    // Not valid UTF-8: ASCII bytes are kept and each other byte becomes "?", so 41 FF reads as
    // "A?".
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(static_cast<unsigned char>(c) < 0x80 ? QChar::fromLatin1(c) : QChar(u'?'));
    return text;
}

long long ProtocolHelper::BytesToInt(const QByteArray &bytes)
{
    bool ok = false;
    // Surrounding blanks and line ends are tolerated; an empty payload is not a number and raises.
    const long long value = BytesToString(bytes).trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EProtocolError(QStringLiteral("Error Message"));
    return value;
}

QString ProtocolHelper::GetField(const QByteArray &bytes, QChar letter)
{
    const QStringList items = BytesToString(bytes).split(u',', Qt::SkipEmptyParts);
    for (const QString &item : items) {
        // Empty parts were skipped in the split, so an item has a first character.
        if (item.at(0) != letter)
            continue;
        if (letter == u'P' || letter == u'R')
            return item.mid(1);
        // At most 14 characters follow the letter here, while P and R take the whole rest:
        // "P12,R3" gives "12" for P.
        if (letter == u'S')
            return item.mid(1, 14);
    }
    return QString();
}

int ProtocolHelper::GetPacketSize() { return g_packetSize.load(); }

void ProtocolHelper::SetPacketSize(int frameSize) { g_packetSize.store(frameSize); }

int ProtocolHelper::GetColonyPacketSize() { return kColonyPacketSize; }
