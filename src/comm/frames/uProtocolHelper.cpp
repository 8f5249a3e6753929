#include "frames/uProtocolHelper.h"

#include "uProtocolError.h"
#include "uLinkTexts.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

std::atomic<int> g_packetSize{512};
constexpr int kColonyPacketSize = 512;

} // namespace

namespace {

// The bytes as UTF-8 (ASCII is a part of it), or nothing when they are not.
std::optional<QString> DecodeUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString ProtocolHelper::BytesToString(const QByteArray &bytes)
{
    // Not UTF-8, and then not ASCII either: a byte of 0x80 or more made it fail.
    return DecodeUtf8(bytes).value_or(QString());
}

bool ProtocolHelper::Decodes(const QByteArray &bytes) { return DecodeUtf8(bytes).has_value(); }

long long ProtocolHelper::BytesToInt(const QByteArray &bytes)
{
    // A card's result number is a digit or two: read at once, as the text reading would.
    if (!bytes.isEmpty() && bytes.size() <= 18
        && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long value = 0;
        for (const char c : bytes)
            value = value * 10 + (c - '0');
        return value;
    }
    bool ok = false;
    const long long value = BytesToString(bytes).trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EProtocolError(LinkTexts::ReplyNotNumber.Text());
    return value;
}

QString ProtocolHelper::GetField(const QByteArray &bytes, QChar letter)
{
    const QStringList items = BytesToString(bytes).split(u',', Qt::SkipEmptyParts);
    for (const QString &item : items) {
        if (item.at(0) != letter)
            continue;
        if (letter == u'P' || letter == u'R')
            return item.mid(1);
        if (letter == u'S')
            return item.mid(1, 14);
    }
    return QString();
}

QByteArray ProtocolHelper::LoggableFrame(const QByteArray &frame)
{
    // Begin marker and flags (11), code (4), length (4), payload, end marker and sum (5).
    constexpr qsizetype kPayloadAt = 19;
    constexpr qsizetype kTrailer = 5;
    if (frame.size() < kPayloadAt + kTrailer)
        return frame;
    const QByteArray code = frame.mid(11, 4);
    if (code != "0082" && code != "0084")
        return frame;
    QByteArray masked = frame;
    for (qsizetype i = kPayloadAt; i < masked.size() - kTrailer; ++i)
        masked[i] = '*';
    return masked;
}

int ProtocolHelper::GetPacketSize() { return g_packetSize.load(); }

void ProtocolHelper::SetPacketSize(int frameSize) { g_packetSize.store(frameSize); }

int ProtocolHelper::GetColonyPacketSize() { return kColonyPacketSize; }
