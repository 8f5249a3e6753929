#include "manager/uCardUpload.h"

#include "frames/uProtocolCodes.h"
#include "uLinkTexts.h"

namespace {

// Clears the manager's progress event however the content upload ends.
class TProgressScope
{
public:
    TProgressScope(ProtocolManager &manager, ProtocolManager::TProgressEvent progress) : m_manager(manager)
    {
        m_manager.OnProgress = std::move(progress);
    }
    ~TProgressScope() { m_manager.OnProgress = nullptr; }
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

private:
    ProtocolManager &m_manager;
};

} // namespace

TProtocolResult TCardUpload::SendParameterFile(std::uint16_t code, const QByteArray &bytes, const QString &name)
{
    TProtocolResult result = m_manager.SendFile(m_screen, code, bytes, name);
    if (!result.Succeeded())
        result.Name = name;
    return result;
}

TProtocolResult TCardUpload::SendScreenParameters(const QByteArray &scf)
{
    const QString name = QStringLiteral("ALL.SCF");
    TProtocolResult result = SendParameterFile(ProtocolCodes::CmdScreenConfigFile, scf, name);
    if (!result.Succeeded() || m_screen.Target.Type != TProtocolType::SerialPort)
        return result;
    // On a serial line a copy of an earlier answer, late enough, passes for the answer to a
    // packet the card never got. This file the card can show back: it counts as sent only
    // when it is the one sent.
    TProtocolResult readBack = m_manager.ReadFile(m_screen, ProtocolCodes::CmdScreenConfigRead, QStringLiteral("ALL_R.SCF"));
    if (readBack.Succeeded() && readBack.Data != scf) {
        readBack.ResultCode = ResultCodeType::Fail;
        readBack.Message = LinkTexts::ScfNotStored.Text();
    }
    if (!readBack.Succeeded())
        readBack.Name = name;
    return readBack;
}

TProtocolResult TCardUpload::SendScanParameters(const QByteArray &sef)
{
    return SendParameterFile(ProtocolCodes::CmdScanExtensionFile, sef, QStringLiteral("ALL.SEF"));
}

TProtocolResult TCardUpload::SendContent(const std::vector<TContentFile> &members, ProtocolManager::TProgressEvent progress)
{
    const TProgressScope scope(m_manager, std::move(progress));
    return m_manager.SendContentFiles(m_screen, ProtocolCodes::CmdContentFile, members);
}
