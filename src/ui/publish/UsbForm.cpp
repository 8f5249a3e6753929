/*
 * Takes a screen's card files from the export button to the root of a removable drive.
 * btnExportClick checks the drive's file system, ApplyOptions stores the chosen settings in the
 * screen, and StartExport hands a snapshot to a worker whose Done signal brings HandleMakeResult
 * and then WriteExportFiles. The rows of the drive box and m_drives share their indexes, so both
 * are rebuilt together in RefreshDrives. m_closable is false from the start of the worker until
 * its result is handled, and the ways out of the dialog test it. SetLedFactory has to come first,
 * since without a screen the export button does nothing.
 */
#include "UsbForm.h"

#include "publish/uMakeDataThread.h"
#include "uDateTimeText.h"
#include "uDialogTexts.h"
#include "uFileHelpers.h"
#include "uLedFactory.h"
#include "language/uMessageBoxes.h"
#include "uMonitorInfo.h"
#include "config/uSystemConfigHandler.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// ShowStatus takes these values as a plain int, since the header does not know this enum. picNone
// hides the three pictures.
enum TPicture {
    picNone,
    picProgress,
    picSuccess,
    picFail
};

// The status pictures: a turning wheel while the files are built, a tick, a cross.
QPixmap StatusPicture(TPicture picture, int step)
{
    // The pixmap starts transparent, so picNone, which no branch below draws, gives an empty 18 x
    // 18 picture.
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture == picProgress) {
        for (int i = 0; i < 8; ++i) {
            // Eight dots sit 45 degrees apart, and each step turns the whole wheel by one dot.
            // Step 8 looks like step 0 again, so the step counter needs no wrapping.
            const double angle = (i + step) * M_PI / 4;
            QColor colour(30, 90, 200);
            // The dots grow more solid along the circle, from alpha 40 at i = 0 to 40 + 7 * 27 =
            // 229 at i = 7, which stays below the limit of 255 and gives the wheel its visible
            // head and tail.
            colour.setAlpha(40 + i * 27);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(9 + 6 * std::cos(angle), 9 + 6 * std::sin(angle)), 2, 2);
        }
    } else if (picture == picSuccess) {
        painter.setPen(QPen(QColor(20, 150, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}));
    } else if (picture == picFail) {
        painter.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(14, 14));
        painter.drawLine(QPointF(14, 4), QPointF(4, 14));
    }
    return pixmap;
}

// Hands the widget back with its own type, so a control can be created, named and stored in its
// member in one statement.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Plain text is forced because QLabel would otherwise guess the format and could render a text
// that looks like markup. Without a name the object name stays unset.
QLabel *PlainLabel(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// A new value of a schedule time: the time chosen, on the date the value had.
QDateTime WithTime(const QDateTime &old, const QTime &time)
{
    // Only the time part is edited in the dialog, so an old value of 2024-05-01 08:00 with 09:30
    // chosen becomes 2024-05-01 09:30. An invalid old value has no date to keep and gets
    // ZeroDate().
    return DateTimeText::Combine(old.isValid() ? old.date() : ZeroDate(), time);
}

} // namespace

// The lister starts as the system's own drive list, so the dialog works without a call of
// SetDriveLister.
TDlgUsbForm::TDlgUsbForm(QWidget *parent) : QDialog(parent), m_lister([] { return TRemovableDrives::List(); })
{
    setObjectName(QStringLiteral("DlgUsbForm"));
    setWindowTitle(QStringLiteral("导入U盘"));
    BuildControls();
    m_progressTimer = new QTimer(this);
    // At 120 ms a step the wheel needs 8 steps, about one second, for a full turn. The timer is
    // only prepared here; ShowStatus starts and stops it.
    m_progressTimer->setInterval(120);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        m_imageProgress->setPixmap(StatusPicture(picProgress, ++m_progressStep));
    });
    // Drives that come and go: the list is looked at while the dialog is open.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &TDlgUsbForm::PollDrives);
    // Has to follow the creation of the timers: FormCreate calls ShowStatus, which stops
    // m_progressTimer and would meet a null pointer before this point.
    FormCreate();
}

// Defined here, where TMakeDataThread is a complete type. The header only declares that class, and
// the unique_ptr to it cannot be destroyed from there.
TDlgUsbForm::~TDlgUsbForm() = default;

void TDlgUsbForm::BuildControls()
{
    m_cmbUsbDrivers = Named(new QComboBox(this), "cmbUsbDrivers");
    m_cmbUsbDrivers->setMinimumWidth(260);
    m_txtUsbFreeSize = PlainLabel(QString(), this, "txtUsbFreeSize");
    m_txtUsbFileSystem = PlainLabel(QString(), this, "txtUsbFileSystem");

    m_chkCheckTime = Named(new QCheckBox(QStringLiteral("校时："), this), "chkCheckTime");
    m_chkAlertLight = Named(new QCheckBox(QStringLiteral("亮度调节："), this), "chkAlertLight");
    m_chkTimeOnOff = Named(new QCheckBox(QStringLiteral("定时开关屏："), this), "chkTimeOnOff");
    m_keepTime = PlainLabel(QStringLiteral("保持不变"), this, "LabelKeepTime");
    m_keepLight = PlainLabel(QStringLiteral("保持不变"), this, "LabelKeepLight");
    m_alwaysOn = PlainLabel(QStringLiteral("常亮"), this, "LabelAlwaysOn");
    QPalette red = m_alwaysOn->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_alwaysOn->setPalette(red);

    m_groupDateTime = Named(new QGroupBox(this), "GroupBoxDateTime");
    // The radio buttons are children of their group box, and Qt makes buttons of one parent
    // exclude each other. The clock pair and the brightness pair therefore stay independent.
    m_optManulTiming = Named(new QRadioButton(QStringLiteral("手动"), m_groupDateTime), "optManulTiming");
    m_optAutoTiming = Named(new QRadioButton(QStringLiteral("系统时间"), m_groupDateTime), "optAutoTiming");
    m_optAutoTiming->setChecked(true);
    m_dtDate = Named(new QDateEdit(QDate::currentDate(), m_groupDateTime), "dtDate");
    m_dtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dtDate->setCalendarPopup(true);
    m_dtTime = Named(new QTimeEdit(QTime::currentTime(), m_groupDateTime), "dtTime");
    m_dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *timeLayout = new QGridLayout(m_groupDateTime);
    timeLayout->addWidget(m_optManulTiming, 0, 0);
    timeLayout->addWidget(m_dtDate, 0, 1);
    timeLayout->addWidget(m_dtTime, 0, 2);
    timeLayout->addWidget(m_optAutoTiming, 1, 0, 1, 3);

    m_groupLight = Named(new QGroupBox(this), "GroupBoxLight");
    m_optManualLight = Named(new QRadioButton(QStringLiteral("手动"), m_groupLight), "optManualLight");
    m_optManualLight->setChecked(true);
    m_optAutoLight = Named(new QRadioButton(QStringLiteral("自动"), m_groupLight), "optAutoLight");
    m_edtLight = Named(new QSpinBox(m_groupLight), "edtLight");
    // The spin box limits whatever SetLedFactory puts in, so a stored brightness of 20 would show
    // as 15.
    m_edtLight->setRange(0, 15);
    m_edtLight->setValue(15);
    auto *lightLayout = new QGridLayout(m_groupLight);
    lightLayout->addWidget(m_optManualLight, 0, 0);
    lightLayout->addWidget(m_edtLight, 0, 1);
    lightLayout->addWidget(m_optAutoLight, 1, 0, 1, 2);
    lightLayout->setColumnStretch(2, 1);

    m_groupOnOff = Named(new QGroupBox(this), "GroupBoxOnOff");
    m_tmOn = Named(new QTimeEdit(m_groupOnOff), "tmOn");
    m_tmOff = Named(new QTimeEdit(m_groupOnOff), "tmOff");
    m_tmOn->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_tmOff->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *onOffLayout = new QGridLayout(m_groupOnOff);
    onOffLayout->addWidget(PlainLabel(QStringLiteral("开机时间"), m_groupOnOff, "LabelOnTime"), 0, 0);
    onOffLayout->addWidget(m_tmOn, 0, 1);
    onOffLayout->addWidget(PlainLabel(QStringLiteral("关机时间"), m_groupOnOff, "LabelOffTime"), 1, 0);
    onOffLayout->addWidget(m_tmOff, 1, 1);
    onOffLayout->setColumnStretch(2, 1);

    m_btnExport = Named(new QPushButton(QStringLiteral("导入U盘"), this), "btnExport");
    m_btnCancel = Named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
    m_labelPrompt = PlainLabel(QString(), this, "LabelPrompt");
    m_labelPrompt->setWordWrap(true);
    m_imageProgress = Named(new QLabel(this), "ImageProgress");
    m_imageSuccess = Named(new QLabel(this), "ImageSuccess");
    m_imageFail = Named(new QLabel(this), "ImageFail");
    m_imageSuccess->setPixmap(StatusPicture(picSuccess, 0));
    m_imageFail->setPixmap(StatusPicture(picFail, 0));
    m_imageProgress->setPixmap(StatusPicture(picProgress, 0));

    auto *grid = new QGridLayout;
    grid->addWidget(PlainLabel(QStringLiteral("选择USB驱动器"), this, "LabelSelectUsb"), 0, 0);
    grid->addWidget(m_cmbUsbDrivers, 0, 1);
    auto *info = new QHBoxLayout;
    info->addWidget(PlainLabel(QStringLiteral("可用容量："), this, "LabelFreeSize"));
    info->addWidget(m_txtUsbFreeSize);
    info->addSpacing(16);
    info->addWidget(PlainLabel(QStringLiteral("文件格式："), this, "LabelFileSystem"));
    info->addWidget(m_txtUsbFileSystem);
    info->addStretch(1);
    grid->addLayout(info, 1, 1);
    grid->addWidget(m_chkCheckTime, 2, 0, Qt::AlignTop);
    grid->addWidget(m_groupDateTime, 2, 1);
    // The label shares its grid cell with the group box of the same row. ShowOptionGroups keeps
    // exactly one of the two visible; with both shown they would overlap. The brightness and
    // on/off rows work the same way.
    grid->addWidget(m_keepTime, 2, 1, Qt::AlignTop);
    grid->addWidget(m_chkAlertLight, 3, 0, Qt::AlignTop);
    grid->addWidget(m_groupLight, 3, 1);
    grid->addWidget(m_keepLight, 3, 1, Qt::AlignTop);
    grid->addWidget(m_chkTimeOnOff, 4, 0, Qt::AlignTop);
    grid->addWidget(m_groupOnOff, 4, 1);
    grid->addWidget(m_alwaysOn, 4, 1, Qt::AlignTop);

    auto *status = new QHBoxLayout;
    status->addWidget(m_imageProgress);
    status->addWidget(m_imageSuccess);
    status->addWidget(m_imageFail);
    status->addWidget(m_labelPrompt, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnExport);
    buttons->addWidget(m_btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(status);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so it grows and shrinks by itself when ShowOptionGroups
    // swaps a group box for a label.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The activated signal comes only from a choice by the user, not from code that fills the box.
    // RefreshDrives therefore calls cmbUsbDriversChange itself.
    connect(m_cmbUsbDrivers, &QComboBox::activated, this, [this] { cmbUsbDriversChange(); });
    for (QCheckBox *box : {m_chkCheckTime, m_chkAlertLight, m_chkTimeOnOff})
        connect(box, &QCheckBox::toggled, this, &TDlgUsbForm::ShowOptionGroups);
    connect(m_btnExport, &QPushButton::clicked, this, &TDlgUsbForm::btnExportClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TDlgUsbForm::btnCancelClick);
}

void TDlgUsbForm::FormCreate()
{
    // Translate is given the whole dialog, so it runs after BuildControls has created and named
    // the controls.
    DialogTexts::Translate(this);
    m_labelPrompt->clear();
    m_txtUsbFreeSize->clear();
    m_txtUsbFileSystem->clear();
    ShowStatus(QString(), picNone);
    ShowOptionGroups();
}

QString TDlgUsbForm::Text(const char *key, const char16_t *def) const
{
    // The key is looked up for this form, and the Chinese text given at the call goes along as the
    // default.
    return DialogTexts::Form(this, QLatin1String(key), QString::fromUtf16(def));
}

void TDlgUsbForm::SetDriveLister(TDriveLister lister)
{
    m_lister = std::move(lister);
}

void TDlgUsbForm::SetPollInterval(int ms)
{
    // Changes the interval only. The timer itself starts when the dialog is shown and stops when
    // it closes.
    m_pollTimer->setInterval(ms);
}

void TDlgUsbForm::SetLedFactory(TLedFactory *screen)
{
    // A null screen changes nothing: a screen set earlier stays in use.
    if (!screen)
        return;
    // The pointer is kept, not owned, and is used again by ApplyOptions and StartExport, so the
    // screen must outlive its use here.
    m_screen = screen;
    const TMonitorInfo &monitor = screen->MonitorInfo();
    const TDisplayInfo &display = monitor.DisplayInfo();
    // A status of 2 means that the setting goes along with the export. ApplyOptions writes the
    // same code, 2 for a ticked box and 0 for an unticked one, so the boxes come back as they were
    // stored.
    m_chkCheckTime->setChecked(monitor.TimingStatus() == 2);
    m_chkAlertLight->setChecked(monitor.BrightnessStatus() == 2);
    m_chkTimeOnOff->setChecked(monitor.OcStatus() == 2);
    // A clock value that was never set would show the zero date in the editors, so the current
    // time stands in for it.
    const QDateTime timing = DateTimeText::IsZero(display.Timing()) ? QDateTime::currentDateTime() : display.Timing();
    m_dtDate->setDate(timing.date());
    m_dtTime->setTime(timing.time());
    m_edtLight->setValue(display.BrightValue());
    m_tmOn->setTime(display.AutoOpenScreenTime().time());
    m_tmOff->setTime(display.AutoCloseScreenTime().time());
    // Called outright because toggled is sent only when a box changes its state. Boxes that
    // already had the right state would leave the groups as they were.
    ShowOptionGroups();
}

void TDlgUsbForm::ShowOptionGroups()
{
    m_groupDateTime->setVisible(m_chkCheckTime->isChecked());
    m_keepTime->setVisible(!m_chkCheckTime->isChecked());
    m_groupLight->setVisible(m_chkAlertLight->isChecked());
    m_keepLight->setVisible(!m_chkAlertLight->isChecked());
    m_groupOnOff->setVisible(m_chkTimeOnOff->isChecked());
    m_alwaysOn->setVisible(!m_chkTimeOnOff->isChecked());
}

void TDlgUsbForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set before RefreshDrives, which clears an old status and enables the export button only
    // while the dialog may be closed.
    m_closable = true;
    RefreshDrives();
    m_pollTimer->start();
}

void TDlgUsbForm::PollDrives()
{
    // Compares just the mount points, in the order listed, with those of the last refresh. The box
    // is rebuilt only on a difference; doing it at every tick would throw the user's choice back
    // to the first drive each second.
    QStringList points;
    for (const TDrive &drive : m_lister())
        points.append(drive.MountPoint);
    if (points != m_listedMountPoints)
        RefreshDrives();
}

void TDlgUsbForm::RefreshDrives()
{
    // The list is taken once and kept, so the rows of the box, the mount points and m_drives all
    // come from the same look at the system.
    m_drives = m_lister();
    m_listedMountPoints.clear();
    m_cmbUsbDrivers->clear();
    for (const TDrive &drive : m_drives) {
        m_listedMountPoints.append(drive.MountPoint);
        // A drive at /media/usb named DATA reads "/media/usb (DATA)"; without a name the mount
        // point stands alone.
        const QString label = drive.Name.isEmpty() ? drive.MountPoint
                                                   : QStringLiteral("%1 (%2)").arg(drive.MountPoint, drive.Name);
        m_cmbUsbDrivers->addItem(label, drive.MountPoint);
    }
    if (m_drives.empty()) {
        m_txtUsbFreeSize->clear();
        m_txtUsbFileSystem->clear();
        ShowFailure(Text("Messages.NoUsb", u"未找到U盘，请插入U盘！"));
    } else {
        m_cmbUsbDrivers->setCurrentIndex(0);
        // While the worker builds, the progress picture and its text must stay, so the status is
        // not cleared then.
        if (m_closable)
            ShowStatus(QString(), picNone);
        // Fills the free size and the file system for the first row, since setting the index from
        // code sends no activated signal.
        cmbUsbDriversChange();
    }
    // A refresh can also come from the poll timer during a build, so the button must stay off then
    // even with drives present.
    m_btnExport->setEnabled(!m_drives.empty() && m_closable);
}

void TDlgUsbForm::cmbUsbDriversChange()
{
    const int index = m_cmbUsbDrivers->currentIndex();
    // An empty box has the index -1. The check also covers m_drives being shorter than the box.
    if (index < 0 || index >= static_cast<int>(m_drives.size()))
        return;
    const TDrive &drive = m_drives[static_cast<std::size_t>(index)];
    uint64_t total = 0;
    uint64_t free = 0;
    // When the space cannot be read the field is blanked, so the figure of the drive chosen before
    // does not remain.
    m_txtUsbFreeSize->setText(GetDiskSpace(drive.MountPoint, total, free) ? FormatDiskSize(free) : QString());
    m_txtUsbFileSystem->setText(FileSystemName(drive.FileSystem));
}

bool TDlgUsbForm::IsFatFileSystem(const QString &type)
{
    // Case and surrounding blanks do not matter, but the name must match whole: "VFAT" passes,
    // while "exfat" and "ntfs" do not.
    const QString name = type.trimmed().toLower();
    return name == QLatin1String("vfat") || name == QLatin1String("msdos") || name == QLatin1String("fat")
           || name == QLatin1String("fat32");
}

QString TDlgUsbForm::FileSystemName(const QString &type)
{
    const QString name = type.trimmed().toLower();
    // Tested before the general FAT check, which accepts "fat32" as well and would show it as
    // plain FAT. So "vfat" and "msdos" read FAT, "fat32" reads FAT32 and "ntfs" reads NTFS.
    if (name == QLatin1String("fat32"))
        return QStringLiteral("FAT32");
    if (IsFatFileSystem(name))
        return QStringLiteral("FAT");
    return type.trimmed().toUpper();
}

bool TDlgUsbForm::CheckFileSystem()
{
    const int index = m_cmbUsbDrivers->currentIndex();
    // No chosen drive and a drive without a known type both give an empty text and so end in the
    // same warning below.
    const QString type = index >= 0 && index < static_cast<int>(m_drives.size())
                             ? m_drives[static_cast<std::size_t>(index)].FileSystem.trimmed()
                             : QString();
    if (type.isEmpty()) {
        ShowWarning(this, Text("Messages.ReadUsbFileSystemFail", u"无法识别U盘的文件系统！"), windowTitle());
        return false;
    }
    if (!IsFatFileSystem(type)) {
        ShowWarning(this, Text("Messages.InvalidUsbFileSystemFail", u"只能使用FAT或FAT32格式化的U盘！"), windowTitle());
        return false;
    }
    return true;
}

void TDlgUsbForm::btnExportClick()
{
    // The file system is checked before ApplyOptions, so a refused drive leaves the settings of
    // the screen untouched.
    if (!m_screen || !CheckFileSystem())
        return;
    ApplyOptions();
    StartExport();
}

void TDlgUsbForm::ApplyOptions()
{
    TMonitorInfo &monitor = m_screen->MonitorInfo();
    TDisplayInfo &display = monitor.DisplayInfo();
    if (m_chkCheckTime->isChecked()) {
        monitor.SetTimingStatus(2);
        if (m_optManulTiming->isChecked()) {
            // The value goes through text with whole seconds, which drops the milliseconds a time
            // editor may still carry from QTime::currentTime().
            const QString text = m_dtDate->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                                 + m_dtTime->time().toString(QStringLiteral("HH:mm:ss"));
            display.SetTiming(ParseDateTimeText(text));
        } else {
            // The time is taken at the click, not when the dialog opened. The worker still has to
            // build the files after it, so it is the time of the export's start.
            display.SetTiming(QDateTime::currentDateTime());
        }
    } else {
        // Only the status is cleared; the stored clock value stays in the display info.
        monitor.SetTimingStatus(0);
    }
    if (m_chkAlertLight->isChecked()) {
        display.SetAutoBright(m_optAutoLight->isChecked() ? 1 : 0);
        monitor.SetBrightnessStatus(2);
        display.SetBrightValue(m_edtLight->value());
    } else {
        monitor.SetBrightnessStatus(0);
    }
    if (m_chkTimeOnOff->isChecked()) {
        display.SetEnableAutoOpenScreen(true);
        display.SetEnableAutoCloseScreen(true);
        // Only the time of day comes from the editor, the stored date is kept by WithTime.
        display.SetAutoCloseScreenTime(WithTime(display.AutoCloseScreenTime(), m_tmOff->time()));
        display.SetAutoOpenScreenTime(WithTime(display.AutoOpenScreenTime(), m_tmOn->time()));
        monitor.SetOcStatus(2);
    } else {
        // The card keeps its display on: a switch-off and a switch-on a second apart.
        display.SetAutoCloseScreenTime(QDateTime(QDate(2000, 1, 1), QTime(3, 0, 0)));
        display.SetAutoOpenScreenTime(QDateTime(QDate(2000, 1, 1), QTime(3, 0, 1)));
        monitor.SetOcStatus(0);
    }
}

void TDlgUsbForm::StartExport()
{
    // StartExport is public and can be called without the button, so it checks the drives and the
    // screen itself. A worker that still exists means a build is under way, and a second one is
    // not started.
    if (m_drives.empty() || !m_screen || m_worker)
        return;
    QString overlap;
    // The check fills overlap with the text to show when it fails. Nothing has been switched to
    // the building state yet, so leaving here needs no cleaning up.
    if (!m_screen->CheckRegionOverlap(overlap)) {
        ShowFailure(overlap);
        return;
    }
    // ApplyOptions has normally set the clock value already. This covers a direct call of
    // StartExport with the box ticked and no time stored.
    TMonitorInfo &monitor = m_screen->MonitorInfo();
    if (m_chkCheckTime->isChecked() && DateTimeText::IsZero(monitor.DisplayInfo().Timing()))
        monitor.DisplayInfo().SetTiming(QDateTime::currentDateTime());
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config)
        return;
    TScreenFilesSource source;
    // Taking the source may throw. It happens before m_closable and the button change, so after a
    // failure the dialog can still be closed and the export tried again.
    try {
        source = TScreenFilesSource::Take(*m_screen, *config);
    } catch (const std::exception &error) {
        ShowFailure(QString::fromUtf8(error.what()));
        return;
    }
    // The worker takes a signed capacity. A storage size above the largest qint64 is cut to that
    // limit, because a plain cast would turn it into a negative number.
    const uint64_t storage = monitor.GetCardModelRecord().StorageBytes();
    const qint64 capacity = storage > uint64_t(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : static_cast<qint64>(storage);
    ShowProgress();
    // From here until the end of HandleMakeResult the dialog refuses to close, since the worker
    // reports back to it.
    m_closable = false;
    m_cancelRequested = false;
    m_btnExport->setEnabled(false);
    m_worker = std::make_unique<TMakeDataThread>(std::move(source), capacity);
    // Connected before Start, so that even a very quick result finds its receiver.
    connect(m_worker.get(), &TMakeDataThread::Done, this, &TDlgUsbForm::HandleMakeResult);
    m_worker->Start();
}

void TDlgUsbForm::HandleMakeResult(int code, const TExportFiles &files, const QString &error)
{
    // The worker reported its last word; it ends on its own.
    m_worker.reset();
    // Cancel may be pressed after the files were finished but before this result was handled. The
    // request then still wins and nothing is written.
    if (code == TMakeDataThread::mdFilesBuilt && m_cancelRequested)
        code = TMakeDataThread::mdCancelled;
    switch (code) {
    case TMakeDataThread::mdFilesBuilt:
        WriteExportFiles(files);
        break;
    case TMakeDataThread::mdOutOfCapacity:
        ShowFailure(Text("Messages.OutOfStorageCapacity", u"导入U盘失败，生成的内容大小超出卡得剩余容量。"));
        break;
    case TMakeDataThread::mdCancelled:
        ShowFailure(Text("Messages.CancelExportToUsb", u"取消导入U盘。"));
        break;
    // Any other code counts as a general failure, with the worker's own error text added.
    default:
        ShowFailure(Text("Messages.ExportToUsbFail", u"导入U盘失败。") + QLatin1Char(' ') + error);
        break;
    }
    // Released only after the files are written, so closing and a new export stay blocked for the
    // writing too.
    m_closable = true;
    // The drives may have changed during the build, so the button depends on the list as it is
    // now.
    m_btnExport->setEnabled(!m_drives.empty());
}

QString TDlgUsbForm::SelectedFolder() const
{
    const int index = m_cmbUsbDrivers->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_drives.size()))
        return {};
    return m_drives[static_cast<std::size_t>(index)].MountPoint;
}

void TDlgUsbForm::WriteExportFiles(const TExportFiles &files)
{
    // Both are reset for each export. Otherwise a failure of an earlier run would hold back the
    // success message of this one.
    m_writeFailed = false;
    m_failedFiles.clear();
    const QDir root(SelectedFolder());
    // The result of a single write is not looked at here: the remaining files are still tried, and
    // m_writeFailed remembers the failure for the end.
    const auto write = [&](const QByteArray &bytes, const char *name, bool notLast = true) {
        WriteExportFile(bytes, root.filePath(QLatin1String(name)), notLast);
    };
    write(files.Scf, "ALL.scf");
    write(files.Scf, "ALL.scx");
    // The pair is optional. With no content neither file is written, which also means that an
    // existing pair on the drive is left as it is.
    if (!files.Sef.isEmpty()) {
        write(files.Sef, "ALL.sef");
        write(files.Sef, "ALL.sex");
    }
    write(files.Container, "ALL.rcf");
    write(files.ContainerLittleEndian, "ALL.rcx");
    // A card applies an old display-control file again: it goes before the new pair.
    for (const char *name : {"ALL.dcf", "ALL.dcx"}) {
        const QString path = root.filePath(QLatin1String(name));
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
    write(files.Dcf, "ALL.dcf");
    // Must stay the last write: notLast = false is what lets WriteExportFile report success, and
    // it does so only if none of the files before it failed.
    write(files.Dcf, "ALL.dcx", false);
    // The settings went out with this export. Unticking the boxes makes the next one leave clock
    // and brightness alone unless they are chosen again; the toggled signals swap the groups back
    // to their labels.
    m_chkCheckTime->setChecked(false);
    m_chkAlertLight->setChecked(false);
    m_chkTimeOnOff->setChecked(false);
}

bool TDlgUsbForm::WriteExportFile(const QByteArray &bytes, const QString &path, bool notLast)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Only into a drive that is still listed, and still there.
    QStringList listed;
    // The drives are listed anew for each file, so a drive pulled out halfway is noticed at the
    // next one.
    for (const TDrive &drive : m_lister())
        listed.append(QDir::cleanPath(drive.MountPoint));
    // Both sides go through cleanPath, so "/media/usb/" and "/media/usb" count as the same folder.
    // A mount folder that remains after the drive has gone passes isDir but is no longer listed.
    if (!QFileInfo(folder).isDir() || !listed.contains(QDir::cleanPath(folder))) {
        m_writeFailed = true;
        ShowFailure(Text("Messages.UsbNotFound", u"未找到U盘，请插入U盘。"));
        return false;
    }
    // Written under a temporary name and renamed when whole, so no half file is left
    // under the name the card reads.
    QSaveFile file(path);
    // The steps run in order and stop at the first that fails. A short write counts as a failure
    // too, and commit is reached only with all bytes written.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        // Read before cancelWriting, so the text still belongs to the step that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        m_writeFailed = true;
        // Every file that failed is named, with the system's reason for the last one.
        m_failedFiles.append(QFileInfo(path).fileName());
        ShowFailure(Text("Messages.ExportToUsbFail", u"导入U盘失败。")
                    + QStringLiteral(" (%1: %2)").arg(m_failedFiles.join(QStringLiteral(", ")), reason));
        return false;
    }
    // Success is told only when every file of the export was written.
    if (!notLast && !m_writeFailed)
        ShowSuccess(Text("Messages.ExportToUsbSuccess", u"文件已成功导入到U盘。"));
    return true;
}

void TDlgUsbForm::ShowStatus(const QString &text, int picture)
{
    m_labelPrompt->setText(text);
    m_labelPrompt->setVisible(!text.isEmpty());
    m_imageProgress->setVisible(picture == picProgress);
    m_imageSuccess->setVisible(picture == picSuccess);
    m_imageFail->setVisible(picture == picFail);
    // The timer runs only while the wheel is visible; each other status stops it.
    if (picture == picProgress)
        m_progressTimer->start();
    else
        m_progressTimer->stop();
}

void TDlgUsbForm::ShowFailure(const QString &text)
{
    ShowStatus(text, picFail);
}

void TDlgUsbForm::ShowSuccess(const QString &text)
{
    ShowStatus(text, picSuccess);
}

void TDlgUsbForm::ShowProgress()
{
    ShowStatus(Text("Messages.ExportToUsbRunning", u"正在生成，请稍后..."), picProgress);
}

void TDlgUsbForm::btnCancelClick()
{
    if (m_closable) {
        close();
        return;
    }
    // While a build runs, the button asks the worker to stop and the dialog stays open. It can be
    // closed once HandleMakeResult has handled the worker's answer.
    if (m_worker) {
        m_cancelRequested = true;
        m_worker->CancelMaking();
    }
}

void TDlgUsbForm::closeEvent(QCloseEvent *event)
{
    // Catches the close box and close(). Esc goes straight to reject, which therefore has the same
    // check.
    if (!m_closable) {
        event->ignore();
        return;
    }
    m_pollTimer->stop();
    QDialog::closeEvent(event);
}

void TDlgUsbForm::reject()
{
    if (!m_closable)
        return;
    // Polling ends with the dialog; showEvent starts it again.
    m_pollTimer->stop();
    QDialog::reject();
}
