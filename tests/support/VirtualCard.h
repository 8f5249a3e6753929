#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// The behaviour of a controller card as tests need it: parses request frames strictly,
// answers every command of the card protocol, stores uploaded files by name and can
// drop, delay, garble or withhold its replies. Thread-safe: the transports' tests drive
// it from a socket or pty thread while the test thread configures and inspects it.
class VirtualCard
{
public:
    struct Request
    {
        int Code = 0;
        QByteArray Payload;
        QString FileName;         // file packets only
        std::uint32_t Offset = 0; // file packets only
        qsizetype DataLength = 0; // file packets only
    };

    // What becomes of one frame sent to the card: lost on the way (the card never sees
    // it), or taken and answered after the card worked on it for ReplyDelayMs; the answer
    // sent a second time RepeatAfterMs after the first (-1: once).
    struct FrameFate
    {
        bool Received = true;
        int ReplyDelayMs = 0;
        int RepeatAfterMs = -1;
    };
    // A reply, how long the card works on its request before sending it and when it sends
    // it again after that (-1: never). Only a line (the pty) repeats.
    struct TimedReply
    {
        QByteArray Bytes;
        int DelayMs = 0;
        int RepeatAfterMs = -1;
    };

    VirtualCard();

    // One request frame in, at most one reply frame out.
    std::optional<QByteArray> Handle(const QByteArray &frame);
    std::optional<TimedReply> HandleTimed(const QByteArray &frame);
    // Frames taken from a byte stream (serial line): complete frames are cut off the
    // front of buffer and answered in turn; replies are appended to out.
    void HandleStream(QByteArray &buffer, std::vector<TimedReply> &out);
    // The fates of the next frames that reach the card, in arrival order; frames after
    // the script are taken and answered as the other settings say.
    void ScriptFrames(std::vector<FrameFate> fates);

    // Replies: drop the next n, garble the checksum of the next n, answer late, never.
    void DropNextReplies(int count);
    void GarbleNextReplies(int count);
    // Garbles every n-th reply the card sends (0: none), counted over all its replies.
    void GarbleEveryNthReply(int n);
    // Garbles every reply to a packet of that file (empty: none).
    void GarbleRepliesToFile(const QString &name);
    void SetReplyDelayMs(int ms);
    // Sends every n-th reply twice, the copy gapMs after it (0: none), counted over all
    // its replies.
    void RepeatEveryNthReply(int n, int gapMs);
    // Every n-th frame that reaches the card is lost (0: none), counted over all frames.
    void LoseEveryNthFrame(int n);
    void SetSilent(bool silent);
    void SetGarbagePrefix(const QByteArray &bytes);
    // The result number answered to a command code (default "0").
    void SetResultNumber(int code, const QByteArray &number);
    void SetCardInfoReply(const QByteArray &text);
    void SetDisplayReply(const QByteArray &text);
    void SetGprsStatusReply(const QByteArray &text);
    // Acting as the network cluster server: logins and card lists answer "R0," for this
    // password and "R1," for any other.
    void SetClusterPassword(const QByteArray &password);
    // The answer to a cluster request code (82 card list, 84 login) whatever the password.
    void SetClusterReply(int code, const QByteArray &payload);

    std::vector<Request> Requests() const;
    std::vector<int> RequestCodes() const;
    QMap<QString, QByteArray> Files() const;
    QByteArray File(const QString &name) const;
    int ProtocolErrors() const;
    int ReplyDelayMs() const;
    void ClearLog();

    // A reply frame as a card builds it.
    static QByteArray ReplyFrame(int replyCode, const QByteArray &payload);

private:
    std::optional<Request> Parse(const QByteArray &frame);
    QByteArray Answer(const Request &request);
    void StorePacket(const Request &request, const QByteArray &data);

    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::vector<FrameFate> m_script;
    std::size_t m_scriptNext = 0;
    QMap<QString, QByteArray> m_files;
    QMap<int, QByteArray> m_results;
    QByteArray m_cardInfo;
    QByteArray m_display;
    QByteArray m_gprsStatus;
    QByteArray m_garbage;
    QByteArray m_clusterPassword;
    QMap<int, QByteArray> m_clusterReplies;
    int m_drop = 0;
    int m_garble = 0;
    int m_garbleEvery = 0;
    int m_repeatEvery = 0;
    int m_repeatGapMs = 0;
    int m_loseEvery = 0;
    int m_frames = 0;
    int m_replies = 0;
    QString m_garbledFile;
    int m_delayMs = 0;
    bool m_silent = false;
    int m_errors = 0;
    bool m_screenOn = true;
};
