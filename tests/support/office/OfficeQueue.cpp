#include "office/OfficeQueue.h"

#include "office/convert/uLibreOfficeConverter.h"
#include "office/uOfficeImport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

void SetDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

void TOfficeQueue::Install()
{
    const QString wrapper = Wrapper();
    if (RealProgram().isEmpty() || !QFileInfo(wrapper).isExecutable())
        return;
    const QByteArray folder = QFile::encodeName(QStringLiteral(PAVIX_SOFFICE_QUEUE_DIR));
    qputenv("PATH", folder + ':' + qgetenv("PATH"));
    // The office program gets a temporary folder of its own: the shared ones are named here.
    const QByteArray user = QByteArray::number(::getuid());
    const QByteArray temporary = QFile::encodeName(QDir::tempPath());
    SetDefault("PAVIX_SOFFICE_QUEUE", temporary + "/pavix-soffice-queue-" + user);
    SetDefault("PAVIX_SOFFICE_CACHE", temporary + "/pavix-soffice-cache-" + user);
    // What a profile starts with decides what the office program does with a document.
    qputenv("PAVIX_SOFFICE_CACHE_SALT",
            QCryptographicHash::hash(TLibreOfficeConverter::ProfileSettings(), QCryptographicHash::Sha256).toHex());
    TOfficeImport::Instance().SetTimeLimit(TestTimeLimit);
}

QString TOfficeQueue::Wrapper() { return QStringLiteral(PAVIX_SOFFICE_QUEUE_DIR "/soffice"); }

QString TOfficeQueue::RealProgram()
{
    // Looked up before Install puts the wrapper first on PATH.
    static const QString program = TLibreOfficeConverter::FindProgram();
    return program;
}

TScopedEnvironment::TScopedEnvironment(const char *name, const QByteArray &value)
    : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
{
    qputenv(m_name, value);
}

TScopedEnvironment::~TScopedEnvironment()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}
