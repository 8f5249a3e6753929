#include "manager/uCardUpload.h"

#include "frames/uProtocolCodes.h"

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
    return SendParameterFile(ProtocolCodes::CmdScreenConfigFile, scf, QStringLiteral("ALL.SCF"));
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
