#pragma once

#include <QByteArray>
#include <QString>

// Reading reply payloads, and the frame sizes used to cut files into packets.
class ProtocolHelper
{
public:
    // UTF-8 when the bytes are valid UTF-8, else ASCII; bytes that are neither give an
    // empty text (no character is guessed, so a damaged "R0\xFF" never reads as "R0").
    static QString BytesToString(const QByteArray &bytes);
    // Whether BytesToString reads the bytes as they are.
    static bool Decodes(const QByteArray &bytes);
    // The text as a decimal integer; raises EProtocolError("Error Message") otherwise.
    static long long BytesToInt(const QByteArray &bytes);
    // The value of the first comma-separated item beginning with letter: the rest of the
    // item for P and R, at most its first 14 characters for S; empty for other letters.
    static QString GetField(const QByteArray &bytes, QChar letter);

    // The frame as it may be logged: the payload of the cluster requests (login, card list),
    // which carries the password, is replaced by asterisks.
    static QByteArray LoggableFrame(const QByteArray &frame);

    // Data bytes of one file packet: the frame size less frame (24) and name/offset (20).
    static int GetPacketDataSize(int frameSize) { return frameSize - 44; }

    static int GetPacketSize();
    static void SetPacketSize(int frameSize);
    static int GetColonyPacketSize();
};
