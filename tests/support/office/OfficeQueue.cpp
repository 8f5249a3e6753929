#include "office/OfficeQueue.h"

#include "office/OfficeSlots.h"
#include "office/convert/uLibreOfficeConverter.h"
#include "office/uOfficeImport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace {

void SetDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// A failed test shows what its LibreOffice runs did: how long each waited for its turn, when
// its soffice started and ended.
class TRunRecordPrinter : public ::testing::EmptyTestEventListener
{
public:
    explicit TRunRecordPrinter(std::shared_ptr<TOfficeSlots> slots) : m_slots(std::move(slots)) {}
    void OnTestStart(const ::testing::TestInfo &) override { m_mark = m_slots->Mark(); }
    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        const QStringList runs = m_slots->Since(m_mark);
        if (!test.result()->Failed() || runs.isEmpty())
            return;
        std::printf("The LibreOffice runs of this test (%d):\n", int(runs.size()));
        for (const QString &run : runs)
            std::printf("  %s\n", qUtf8Printable(run));
        std::fflush(stdout);
    }

private:
    std::shared_ptr<TOfficeSlots> m_slots;
    int m_mark = 0;
};

} // namespace

std::shared_ptr<TOfficeSlots> TOfficeQueue::Slots()
{
    static const auto slots = std::make_shared<TOfficeSlots>();
    return slots;
}

void TOfficeQueue::Install()
{
    const QString wrapper = Wrapper();
    if (RealProgram().isEmpty() || !QFileInfo(wrapper).isExecutable())
        return;
    OfficeTurns::Set(Slots());
    ::testing::UnitTest::GetInstance()->listeners().Append(new TRunRecordPrinter(Slots()));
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
