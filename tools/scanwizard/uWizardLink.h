#pragma once

#include "uMySerialPort.h"
#include "uReplyReader.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class PreviewBlock;

// The wizard's serial line to the card: the port chosen on the first page, opened on the
// first send and kept open, the reply reader, and the two kinds of send: previews, which
// nothing answers that the wizard waits for, and the download's frames, whose replies are
// announced by CardReply after the reader has been made ready for the next one.
class TWizardLink : public QObject
{
    Q_OBJECT

public:
    explicit TWizardLink(QObject *owner);

    void SetPortName(const QString &name) { m_portName = name; }
    QString PortName() const { return m_portName; }

    // A preview goes out from its own buffer, so it never replaces a frame the download
    // may have to send again. False when the port could not be opened.
    bool SendPreview(const PreviewBlock &block);
    // Opens the port when it is closed, starts monitoring and writes the frame; a frame
    // that did not go out is sent again by the caller's time-out. False only when the port
    // could not be opened.
    bool SendAwaited(const QByteArray &frame);
    void Close();
    bool IsOpen() const { return m_port.IsOpen(); }

Q_SIGNALS:
    void CardReply(int code, const QByteArray &data);
    // Every frame written, for the log and the tests' view of the wire.
    void FrameSent(const QByteArray &frame);

private:
    bool EnsureOpen();

    QObject *m_owner;
    ReplyReader m_reader;
    MySerialPort m_port;
    QString m_portName;
};
