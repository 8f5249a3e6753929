// The removable-drive export into a temporary folder standing in for a mounted FAT stick.
#include "CardDialogFixture.h"

#include "publish/UsbForm.h"
#include "publish/uMakeDataThread.h"
#include "publish/uScreenFilesSource.h"
#include "uCardSnapshot.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionInfo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {

using card_fixture::ReadBytes;
using card_fixture::WaitFor;

class UsbFormTest : public CardDialogTest
{
protected:
    void SetUp() override
    {
        CardDialogTest::SetUp();
        // A temperature region: its pictures give pixel words whose order the two copies
        // differ in, and unlike a clock its bytes do not follow the time of the build.
        auto region = TRegionFactory::Create(static_cast<int>(TRegionKind::Tempreture), 16, 64);
        region->BaseInfo().SetX(0);
        region->BaseInfo().SetY(0);
        region->BaseInfo().SetWidth(64);
        region->BaseInfo().SetHeight(16);
        m_screen.Programs().GetItem(0).Regions().Add(std::move(region));
        m_drives = {{m_stick.path(), QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QStringLiteral("STICK")}};
    }

    std::unique_ptr<TDlgUsbForm> Dialog()
    {
        auto dialog = std::make_unique<TDlgUsbForm>();
        dialog->SetDriveLister([this] { return m_drives; });
        dialog->SetPollInterval(20);
        dialog->SetLedFactory(&m_screen);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // Presses export and waits until the dialog can close again.
    static void Export(TDlgUsbForm &dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnExport")), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return dialog.Closable(); }));
    }

    static QString Prompt(const TDlgUsbForm &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("LabelPrompt"))->text();
    }

    QStringList StickFiles() const { return QDir(m_stick.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    QByteArray StickFile(const char *name) const { return ReadBytes(m_stick.path() + QLatin1Char('/') + QLatin1String(name)); }

    template <typename T> T *Child(TDlgUsbForm &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir m_stick;
    std::vector<TDlgUsbForm::TDrive> m_drives;
};

TEST_F(UsbFormTest, SixFilesWithBothPixelOrdersAndEightWithAUserScanSet)
{
    for (const bool userSet : {false, true}) {
        SCOPED_TRACE(userSet ? "user scan set" : "built-in scan set");
        if (userSet)
            m_screen.MonitorInfo().SetScanSetIndex(AddUserScanSet(QStringLiteral("wizard")));
        const auto dialog = Dialog();
        Export(*dialog);
        EXPECT_EQ(Prompt(*dialog), QStringLiteral("文件已成功导入到U盘。"));
        QStringList expected{QStringLiteral("ALL.dcf"), QStringLiteral("ALL.dcx"), QStringLiteral("ALL.rcf"),
                             QStringLiteral("ALL.rcx"), QStringLiteral("ALL.scf"), QStringLiteral("ALL.scx")};
        if (userSet)
            expected << QStringLiteral("ALL.sef") << QStringLiteral("ALL.sex");
        expected.sort();
        EXPECT_EQ(StickFiles(), expected) << "no temporary file is left behind";
        EXPECT_EQ(StickFile("ALL.scf").size(), 78);
        EXPECT_EQ(StickFile("ALL.scf"), StickFile("ALL.scx"));
        EXPECT_EQ(StickFile("ALL.dcf").size(), 42);
        EXPECT_EQ(StickFile("ALL.dcf"), StickFile("ALL.dcx"));
        EXPECT_EQ(StickFile("ALL.sef"), StickFile("ALL.sex"));
        // The same content in two pixel-word orders: same length, different bytes, and the
        // big-endian one is what a build for the drive gives first.
        const QByteArray big = StickFile("ALL.rcf");
        const QByteArray little = StickFile("ALL.rcx");
        ASSERT_EQ(big.size(), little.size());
        EXPECT_NE(big, little);
        qint64 total = 0;
        const TExportFiles built = TMakeDataThread::Build(TScreenFilesSource::Take(m_screen, *m_config), total);
        EXPECT_EQ(big, built.Container);
        EXPECT_EQ(little, built.ContainerLittleEndian);
        int swapped = 0;
        for (qsizetype i = 0; i + 1 < big.size(); ++i)
            swapped += big[i] != little[i] && big[i] == little[i + 1] && big[i + 1] == little[i];
        EXPECT_GT(swapped, 0) << "the copies differ by swapped byte pairs";
        for (const QString &name : StickFiles())
            QFile::remove(m_stick.filePath(name));
    }
}

TEST_F(UsbFormTest, OptionsGoIntoTheScreenAndTheCheckBoxesClearAfterTheWrite)
{
    TMonitorInfo &monitor = m_screen.MonitorInfo();
    TDisplayInfo &display = monitor.DisplayInfo();
    display.SetEnableAutoOpenScreen(false);
    monitor.SetBrightnessStatus(2);
    const auto dialog = Dialog();
    EXPECT_TRUE(Child<QCheckBox>(*dialog, "chkAlertLight")->isChecked()) << "a pending brightness is ticked";
    Child<QCheckBox>(*dialog, "chkCheckTime")->setChecked(true);
    Child<QRadioButton>(*dialog, "optManulTiming")->setChecked(true);
    Child<QDateEdit>(*dialog, "dtDate")->setDate(QDate(2024, 5, 6));
    Child<QTimeEdit>(*dialog, "dtTime")->setTime(QTime(7, 8, 9));
    Child<QSpinBox>(*dialog, "edtLight")->setValue(9);
    Child<QRadioButton>(*dialog, "optAutoLight")->setChecked(true);
    Child<QCheckBox>(*dialog, "chkTimeOnOff")->setChecked(false);
    Export(*dialog);
    EXPECT_EQ(monitor.TimingStatus(), 2);
    EXPECT_EQ(display.Timing(), DateTimeText::WallClock(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(monitor.BrightnessStatus(), 2);
    EXPECT_EQ(display.BrightValue(), 9);
    EXPECT_EQ(display.AutoBright(), 1);
    EXPECT_EQ(monitor.OcStatus(), 0);
    EXPECT_EQ(display.AutoCloseScreenTime(), DateTimeText::WallClock(QDate(2000, 1, 1), QTime(3, 0, 0)));
    EXPECT_EQ(display.AutoOpenScreenTime(), DateTimeText::WallClock(QDate(2000, 1, 1), QTime(3, 0, 1)));
    EXPECT_FALSE(display.EnableAutoOpenScreen()) << "the enable flags stay as they were";
    // The display-control file carries the clock and the brightness.
    const QByteArray dcf = StickFile("ALL.dcf");
    EXPECT_EQ(dcf, DCFBinaryFile(TCardSnapshot::DcfSourceOf(monitor)).ToBytes());
    for (const char *box : {"chkCheckTime", "chkAlertLight", "chkTimeOnOff"})
        EXPECT_FALSE(Child<QCheckBox>(*dialog, box)->isChecked()) << box;
    EXPECT_TRUE(Child<QLabel>(*dialog, "LabelKeepTime")->isVisible());

    // Timed switching ticked: both enabled, the chosen times.
    Child<QCheckBox>(*dialog, "chkTimeOnOff")->setChecked(true);
    Child<QTimeEdit>(*dialog, "tmOn")->setTime(QTime(6, 30, 0));
    Child<QTimeEdit>(*dialog, "tmOff")->setTime(QTime(22, 0, 0));
    Export(*dialog);
    EXPECT_EQ(monitor.OcStatus(), 2);
    EXPECT_TRUE(display.EnableAutoOpenScreen());
    EXPECT_TRUE(display.EnableAutoCloseScreen());
    EXPECT_EQ(display.AutoOpenScreenTime().time(), QTime(6, 30, 0));
    EXPECT_EQ(display.AutoCloseScreenTime().time(), QTime(22, 0, 0));
    EXPECT_EQ(monitor.TimingStatus(), 0) << "an unticked clock is not sent again";
}

TEST_F(UsbFormTest, CancelWhileBuildingWritesNothing)
{
    const auto dialog = Dialog();
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnExport"), Qt::LeftButton);
    ASSERT_FALSE(dialog->Closable());
    dialog->close();
    EXPECT_TRUE(dialog->isVisible()) << "no closing while the files are built";
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dialog->Closable(); }));
    EXPECT_EQ(Prompt(*dialog), QStringLiteral("取消导入U盘。"));
    EXPECT_TRUE(StickFiles().isEmpty());
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UsbFormTest, AFailedWriteIsReportedAndNeverShownAsSuccess)
{
    // Something that is no file stands where the container goes.
    ASSERT_TRUE(QDir(m_stick.path()).mkdir(QStringLiteral("ALL.rcf")));
    const auto dialog = Dialog();
    Export(*dialog);
    const QString prompt = Prompt(*dialog);
    // The last file's success does not hide the failure; the text names the file.
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("导入U盘失败。 (ALL.rcf: "))) << prompt.toStdString();
    EXPECT_GT(prompt.size(), QStringLiteral("导入U盘失败。 (ALL.rcf: )").size()) << "and gives the reason";
    EXPECT_TRUE(Child<QLabel>(*dialog, "ImageFail")->isVisible());
    EXPECT_TRUE(QFileInfo(m_stick.filePath(QStringLiteral("ALL.rcf"))).isDir());
    EXPECT_EQ(StickFiles(), (QStringList{QStringLiteral("ALL.dcf"), QStringLiteral("ALL.dcx"), QStringLiteral("ALL.rcf"),
                                         QStringLiteral("ALL.rcx"), QStringLiteral("ALL.scf"), QStringLiteral("ALL.scx")}))
        << "the other files are still written, and no temporary file is left";
}

TEST_F(UsbFormTest, CapacityOfTheCardModel)
{
    // Exactly the capacity fits, one byte less refuses; only the first container copy counts.
    qint64 total = 0;
    const TScreenFilesSource source = TScreenFilesSource::Take(m_screen, *m_config);
    const TExportFiles files = TMakeDataThread::Build(source, total);
    EXPECT_EQ(total, files.Scf.size() + files.Container.size() + files.Dcf.size());
    for (const qint64 capacity : {total, total - 1}) {
        TMakeDataThread worker(source, capacity);
        int result = -1;
        QObject::connect(&worker, &TMakeDataThread::Done, [&](int code, const TExportFiles &, const QString &) { result = code; });
        worker.Start();
        ASSERT_TRUE(WaitFor([&] { return result >= 0; }));
        EXPECT_EQ(result, capacity == total ? TMakeDataThread::mdFilesBuilt : TMakeDataThread::mdOutOfCapacity);
    }
    // A model the table does not know holds nothing.
    m_screen.MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Nobody"));
    const auto dialog = Dialog();
    Export(*dialog);
    EXPECT_EQ(Prompt(*dialog), QStringLiteral("导入U盘失败，生成的内容大小超出卡得剩余容量。"));
    EXPECT_TRUE(StickFiles().isEmpty());
}

TEST_F(UsbFormTest, DrivesComingAndGoingAndTheirFileSystems)
{
    const std::vector<TDlgUsbForm::TDrive> stick = m_drives;
    m_drives.clear();
    const auto dialog = Dialog();
    auto *exportButton = Child<QPushButton>(*dialog, "btnExport");
    EXPECT_EQ(Prompt(*dialog), QStringLiteral("未找到U盘，请插入U盘！"));
    EXPECT_FALSE(exportButton->isEnabled());

    m_drives = stick;
    ASSERT_TRUE(WaitFor([&] { return exportButton->isEnabled(); }, 3000)) << "a drive plugged in is listed";
    EXPECT_EQ(Child<QLabel>(*dialog, "txtUsbFileSystem")->text(), QStringLiteral("FAT"));
    EXPECT_FALSE(Child<QLabel>(*dialog, "txtUsbFreeSize")->text().isEmpty());
    EXPECT_FALSE(Child<QLabel>(*dialog, "LabelPrompt")->isVisible());

    for (const char *type : {"vfat", "VFAT", "fat32", "msdos"})
        EXPECT_TRUE(TDlgUsbForm::IsFatFileSystem(QLatin1String(type))) << type;
    for (const char *type : {"exfat", "ntfs", "ext4", ""})
        EXPECT_FALSE(TDlgUsbForm::IsFatFileSystem(QLatin1String(type))) << type;

    struct Case
    {
        const char *type;
        QString box;
    };
    for (const Case &c : {Case{"exfat", QStringLiteral("只能使用FAT或FAT32格式化的U盘！")},
                          Case{"", QStringLiteral("无法识别U盘的文件系统！")}}) {
        m_drives[0].FileSystem = QLatin1String(c.type);
        dialog->RefreshDrives();
        const int boxes = static_cast<int>(m_answers->Requests().size());
        QTest::mouseClick(exportButton, Qt::LeftButton);
        ASSERT_EQ(static_cast<int>(m_answers->Requests().size()), boxes + 1);
        EXPECT_EQ(m_answers->Requests().back().Text, c.box);
        EXPECT_TRUE(dialog->Closable()) << "no export started";
    }
    EXPECT_TRUE(StickFiles().isEmpty());

    m_drives.clear();
    ASSERT_TRUE(WaitFor([&] { return !exportButton->isEnabled(); }, 3000)) << "a drive pulled out leaves the list";
}

TEST_F(UsbFormTest, Pictures)
{
    for (const int language : {1, 3}) {
        UseLanguage(language);
        const auto dialog = Dialog();
        Child<QCheckBox>(*dialog, "chkCheckTime")->setChecked(true);
        Child<QCheckBox>(*dialog, "chkAlertLight")->setChecked(true);
        Export(*dialog);
        Child<QCheckBox>(*dialog, "chkCheckTime")->setChecked(true);
        Child<QCheckBox>(*dialog, "chkTimeOnOff")->setChecked(true);
        QCoreApplication::processEvents();
        card_fixture::SavePicture(*dialog, QStringLiteral("usb-%1").arg(language));
    }
}

} // namespace
