#pragma once

#include "cluster/uColonyClientInfo.h"
#include "transports/uProcessorBase.h"
#include "uProtocolResult.h"
#include "manager/uScreenSnapshot.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ColonyProtocol;
class ControlCardProtocol;
class DisplayProtocol;

// One file of a content upload.
struct TContentFile
{
    QString Name;
    QByteArray Bytes;
};

// Turns card commands and file uploads into exchanges: builds the frame, creates a
// transport of the screen's kind for every exchange, runs it, frees it. Used on one
// worker thread; Cancel may come from any thread. Every outcome is a TProtocolResult;
// nothing raises out of it.
class ProtocolManager
{
public:
    // After every good packet of a content upload: packet number from 1, packet count,
    // file bytes still to send.
    using TProgressEvent = std::function<void(int packet, int count, qint64 remaining)>;
    TProgressEvent OnProgress;

    // Added to the time-out of every exchange; 0 except while "SAVE_CONTENT" runs.
    int ExtraTimeoutSeconds() const { return m_extraTimeoutSeconds; }

    // Milliseconds of one second of time-out; tests shorten it.
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }

    ProtocolManager();
    ~ProtocolManager();
    ProtocolManager(const ProtocolManager &) = delete;
    ProtocolManager &operator=(const ProtocolManager &) = delete;

    // Core.
    // A new opened transport, or null; creationFailed and failureText tell when its
    // constructor raised.
    std::unique_ptr<ProcessorBase> CreateProcessor(const TTransportTarget &target, int timeoutMs, bool &creationFailed,
                                                   QString *failureText = nullptr);
    TProtocolResult Execute(const TTransportTarget &target, const QByteArray &frame, int seconds);
    TProtocolResult ExecuteForMonitor(const TScreenSnapshot &screen, bool saveAfter, bool checkCode,
                                      const QByteArray &frame);
    TProtocolResult ExecuteOnColonyServer(const ColonyClientInfo &server, const QByteArray &frame);
    // Abandons the exchange in progress and every one after it.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }

    // Commands.
    TProtocolResult SetScreenOnOff(const TScreenSnapshot &screen);
    TProtocolResult SetTimedOnOff(const TScreenSnapshot &screen);
    TProtocolResult SetDateTime(const TScreenSnapshot &screen);
    TProtocolResult SetBrightness(const TScreenSnapshot &screen);
    TProtocolResult SetBrightnessNoSave(const TScreenSnapshot &screen);
    TProtocolResult SaveDisplayParams(const TScreenSnapshot &screen);
    TProtocolResult QueryDisplay(const TScreenSnapshot &screen);
    TProtocolResult QueryCardInfo(const TScreenSnapshot &screen);
    TProtocolResult ClearContent(const TScreenSnapshot &screen);
    TProtocolResult SaveContent(const TScreenSnapshot &screen);
    TProtocolResult ReadFile(const TScreenSnapshot &screen, std::uint16_t code, const QString &name);
    TProtocolResult GetControlCardInfo(const TTransportTarget &target);
    TProtocolResult QueryGprsTerminal(const TTransportTarget &target);
    TProtocolResult ColonyLogin(const ColonyClientInfo &server);
    TProtocolResult ColonyGetCardList(const ColonyClientInfo &server);

    // Files.
    // The packets of a file: data of frame size - 44 bytes each, and an empty packet
    // at the end when the length is a multiple of that (an empty file included). Raises
    // EProtocolError for a frame size that leaves no room for data.
    static std::vector<QByteArray> Packetize(const QByteArray &bytes, const QString &name, int directionFlag,
                                             qsizetype length, int frameSize, std::uint16_t code);
    TProtocolResult SendFile(const TScreenSnapshot &screen, std::uint16_t code, const QByteArray &bytes,
                             const QString &name);
    // Display off, "CLEAR_CONTENT", the files, "SAVE_CONTENT" (4 s more per started
    // 100 KiB), display on. The snapshot's OpenScreen follows what the card was told.
    // When a file fails, the result's Name is that file's name.
    TProtocolResult SendContentFiles(TScreenSnapshot &screen, std::uint16_t code, const std::vector<TContentFile> &files);
    TProtocolResult ColonyPostFile(const ColonyClientInfo &server, const QByteArray &bytes, std::uint16_t code);

    // 4 seconds per started 100 KiB of content.
    static int SaveContentExtraSeconds(qint64 totalBytes);

private:
    TProtocolResult Failed(ResultCodeType code, const QString &message) const;
    TProtocolResult RunBuilt(const std::function<QByteArray()> &build, const std::function<TProtocolResult(const QByteArray &)> &run);
    TProtocolResult DisplayCommand(const TScreenSnapshot &screen, std::uint16_t code, bool saveAfter, bool checkCode,
                                   const std::function<void(DisplayProtocol &)> &make);
    TProtocolResult CardCommand(const TScreenSnapshot &screen, std::uint16_t code,
                                void (ControlCardProtocol::*make)(), bool checkCode);
    // A cluster-server request that carries the password and is answered with a text.
    TProtocolResult ColonyPasswordRequest(const ColonyClientInfo &server, std::uint16_t code,
                                          void (ColonyProtocol::*make)(const QString &));
    void ReadResultNumber(TProtocolResult &result) const;
    TProtocolResult SendPackets(const TScreenSnapshot &screen, const std::vector<QByteArray> &packets,
                                qint64 fileSize, bool reportProgress);

    int m_extraTimeoutSeconds = 0;
    int m_timeoutUnitMs = 1000;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_currentLock; // Cancel and forgetting the transport never interleave
    ProcessorBase *m_current = nullptr;
};
