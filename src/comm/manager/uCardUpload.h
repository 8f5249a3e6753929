#pragma once

#include "manager/uProtocolManager.h"

#include <QByteArray>

#include <vector>

// Carries a screen's files to its card in the order the card takes them: the screen-
// parameter file, the scan-parameter file of a user scan set, then the content (display
// off, clear, every member, save, display on). The single send, the group send and the
// screen-parameter command all upload through it, each with its own steps around it. A
// failed file's result names that file.
class TCardUpload
{
public:
    TCardUpload(ProtocolManager &manager, TScreenSnapshot &screen) : m_manager(manager), m_screen(screen) {}

    // Over a serial line the file is read back: success only when the card holds it.
    TProtocolResult SendScreenParameters(const QByteArray &scf);
    TProtocolResult SendScanParameters(const QByteArray &sef);
    // progress: after every good packet of this content, as the manager reports it.
    TProtocolResult SendContent(const std::vector<TContentFile> &members,
                                ProtocolManager::TProgressEvent progress = nullptr);

private:
    TProtocolResult SendParameterFile(std::uint16_t code, const QByteArray &bytes, const QString &name);

    ProtocolManager &m_manager;
    TScreenSnapshot &m_screen;
};
