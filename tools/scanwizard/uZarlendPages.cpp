/*
 * Builds the wizard's simpler pages and moves values between their controls and the shared images.
 * FillControls copies from the images to the controls, and Apply copies back when Handling says
 * the change is the operator's. Qt's change signals also fire for values set by code, so that
 * check, or a signal blocker, is what stops a fill or a reset from being applied. Pages that show
 * a test pattern set the preview's command and marker first and then emit PreviewRequested,
 * because the receiver sends the block as it is. The port page works apart from the images and
 * keeps its choice in an ini file.
 */
#include "uZarlendPages.h"

#include "config/uIniFile.h"
#include "uMySerialPort.h"
#include "uWizardImages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Loading and saving the port choice must use the same section, so it is named once.
const QString kSection = QStringLiteral("comminfo");

// Returns the widget it was given, with its own type, so a new expression can be wrapped and
// assigned in one line.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The hint may be null, as on the test page; the layout then starts empty.
QVBoxLayout *PageLayout(QWidget *page, QLabel *hint)
{
    auto *layout = new QVBoxLayout(page);
    if (hint)
        layout->addWidget(hint);
    return layout;
}

} // namespace

// ---- ModuleInfo0

ModuleInfo0::ModuleInfo0(TWizardImages &images, QString iniFile, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo0"), parent), m_iniFile(std::move(iniFile))
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("默认情况下直接下一步")));
    auto *form = new QFormLayout;
    m_port = Named(new QComboBox(this), "cboComPort");
    m_port->setEditable(true);
    // Without NoInsert, pressing Enter on a typed path would add it to the list and shift what the
    // saved index means.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setMinimumContentsLength(18);
    m_port->lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    form->addRow(QStringLiteral("PC串口号："), m_port);
    layout->addLayout(form);
    layout->addStretch();
    // activated fires only for a choice made by the user, so filling the list in LoadPortChoice
    // does not overwrite the ini file. A typed path is caught by editingFinished.
    connect(m_port, &QComboBox::activated, this, [this] { SavePortChoice(); });
    connect(m_port->lineEdit(), &QLineEdit::editingFinished, this, [this] { SavePortChoice(); });
}

// The saved name wins over the saved index, because indexes shift when devices come and go. With
// ttyS0 and ttyUSB0 listed and ttyUSB1 saved, the saved one is added as a third entry and
// selected. PortChanged is emitted in every case, even when the name is empty.
void ModuleInfo0::LoadPortChoice()
{
    const QStringList ports = MySerialPort::AvailablePorts();
    m_port->clear();
    m_port->addItems(ports);
    const TIniFile ini(m_iniFile);
    const QString kept = ini.ReadString(kSection, QStringLiteral("comport"), QString());
    const int index = ini.ReadInteger(kSection, QStringLiteral("comnum"), 0);
    if (!kept.isEmpty() && !ports.contains(kept))
        m_port->addItem(kept);
    if (!kept.isEmpty())
        m_port->setCurrentIndex(m_port->findText(kept));
    else if (index >= 0 && index < m_port->count())
        m_port->setCurrentIndex(index);
    Q_EMIT PortChanged(PortName());
}

QString ModuleInfo0::PortName() const
{
    return m_port->currentText().trimmed();
}

void ModuleInfo0::SavePortChoice()
{
    const QString name = PortName();
    TIniFile ini(m_iniFile);
    // findText gives -1 for a typed path that is not in the list, and 0 is stored instead. That
    // does no harm to the choice, since the name saved next to it is read first.
    ini.WriteInteger(kSection, QStringLiteral("comnum"), std::max(0, m_port->findText(name)));
    ini.WriteString(kSection, QStringLiteral("comport"), name);
    ini.Save();
    Q_EMIT PortChanged(name);
}

// ---- ModuleInfo1

ModuleInfo1::ModuleInfo1(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo1"), parent)
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("1-基色数量不正确可能导致显示会有内容重叠问题\n"
                                                            "2-单元板的宽度不正确可能导致无法取得正确的扫描方式\n"
                                                            "3-只有4,3,2扫的单元板才可能无138译码")));
    auto *form = new QFormLayout;
    m_colours = Named(new QComboBox(this), "cboColor");
    m_colours->addItems({QStringLiteral("单色"), QStringLiteral("双色"), QStringLiteral("全彩")});
    m_width = Named(new QComboBox(this), "cboWidth");
    for (int w = 1; w <= 64; ++w)
        m_width->addItem(QString::number(w));
    // Entries start at width 1, so index 31 is a width of 32; FillControls and Apply shift by one
    // in the same way.
    m_width->setCurrentIndex(31);
    form->addRow(QStringLiteral("单元板/模组颜色："), m_colours);
    form->addRow(QStringLiteral("单元板/模组宽："), m_width);
    layout->addLayout(form);
    m_noDecoder = Named(new QCheckBox(QStringLiteral("没有74HC138等译码芯片"), this), "chkNoDecoder");
    m_strPositive = Named(new QCheckBox(QStringLiteral("STR正极性"), this), "chkStrPositive");
    m_emptyScan = Named(new QCheckBox(QStringLiteral("空扫"), this), "chkEmptyScan");
    m_emptyDots = Named(new QSpinBox(this), "spnEmptyDots");
    // The upper end is the largest value that fits the byte Apply stores it in.
    m_emptyDots->setRange(0, 255);
    m_emptyDots->setEnabled(false);
    layout->addWidget(m_noDecoder);
    layout->addWidget(m_strPositive);
    auto *empty = new QHBoxLayout;
    empty->addWidget(m_emptyScan);
    empty->addSpacing(16);
    empty->addWidget(new QLabel(QStringLiteral("空扫点数："), this));
    empty->addWidget(m_emptyDots);
    empty->addStretch();
    layout->addLayout(empty);
    layout->addStretch();

    // One slot serves all controls: any change writes the whole page, so the stored values cannot
    // drift apart.
    auto apply = [this] {
        if (Handling())
            Apply();
    };
    connect(m_colours, &QComboBox::currentIndexChanged, this, apply);
    connect(m_width, &QComboBox::currentIndexChanged, this, apply);
    connect(m_noDecoder, &QCheckBox::toggled, this, apply);
    connect(m_strPositive, &QCheckBox::toggled, this, apply);
    connect(m_emptyScan, &QCheckBox::toggled, this, apply);
    connect(m_emptyDots, &QSpinBox::valueChanged, this, apply);
}

bool ModuleInfo1::EmptyScan() const
{
    return m_emptyScan->isChecked();
}

// Runs while Handling is false. Otherwise the first control set here would call Apply, which would
// write the old values of the controls not yet filled over the loaded ones. What Apply does beyond
// storing must therefore be repeated here: the preview's colours, the enabled state of the dot
// count and the signal.
void ModuleInfo1::FillControls()
{
    const TSefBody &sef = m_images.Sef();
    // A count outside 1 to 3 has no entry in the list: 0 is shown as 1, and 7 as 3.
    const int colours = std::clamp(m_images.ScfColours(), 1, 3);
    m_colours->setCurrentIndex(colours - 1);
    m_images.Preview().SetColours(std::uint8_t(colours));
    // Clamped for display only: a stored width of 200 shows as 64 and stays 200 in the images
    // until the operator changes something on this page.
    m_width->setCurrentIndex(std::clamp(sef.ModuleWidth(), 1, 64) - 1);
    m_emptyDots->setValue(sef.EmptyDots());
    m_noDecoder->setChecked(sef.Flags() & TSefBody::NoRowDecoder);
    m_emptyScan->setChecked(sef.Flags() & TSefBody::EmptyScan);
    m_strPositive->setChecked(sef.Flags() & TSefBody::StrPositive);
    m_emptyDots->setEnabled(m_emptyScan->isChecked());
    Q_EMIT EmptyScanChanged(m_emptyScan->isChecked());
}

// Writes every control to the images, whichever one changed. The colour count goes to both the
// scan file's data and the preview, which would otherwise disagree.
void ModuleInfo1::Apply()
{
    TSefBody &sef = m_images.Sef();
    const int colours = m_colours->currentIndex() + 1;
    m_images.SetScfColours(colours);
    m_images.Preview().SetColours(std::uint8_t(colours));
    sef.SetModuleWidth(std::uint8_t(m_width->currentIndex() + 1));
    m_images.SetSefFlag(TSefBody::NoRowDecoder, m_noDecoder->isChecked());
    const bool empty = m_emptyScan->isChecked();
    m_images.SetSefFlag(TSefBody::EmptyScan, empty);
    m_emptyDots->setEnabled(empty);
    // Without empty scanning the dot count must be 0. The blocker is needed because setValue would
    // emit valueChanged and run Apply a second time inside this call.
    if (!empty && m_emptyDots->value() != 0) {
        const QSignalBlocker quiet(m_emptyDots);
        m_emptyDots->setValue(0);
    }
    sef.SetEmptyDots(std::uint8_t(empty ? m_emptyDots->value() : 0));
    m_images.SetSefFlag(TSefBody::StrPositive, m_strPositive->isChecked());
    // Emitted on each change of the page, also when the empty-scan box itself did not change, so
    // receivers must accept the same value again.
    Q_EMIT EmptyScanChanged(empty);
}

// ---- ModuleInfo2

ModuleInfo2::ModuleInfo2(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo2"), parent)
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("选中全亮或者全黑与显示屏的显示一致则说明已经是正确的极性，"
                                                            "否则需要选中数据极性框")));
    m_allOn = Named(new QRadioButton(QStringLiteral("全亮"), this), "rdoAllOn");
    m_allOff = Named(new QRadioButton(QStringLiteral("全黑"), this), "rdoAllOff");
    m_inverted = Named(new QCheckBox(QStringLiteral("数据反向"), this), "chkDataInverted");
    m_allOn->setChecked(true);
    layout->addWidget(m_allOn);
    layout->addWidget(m_allOff);
    layout->addSpacing(8);
    layout->addWidget(m_inverted);
    layout->addStretch();
    // The two radio buttons switch together, so listening to one covers both; connecting both
    // would send two previews for one click.
    connect(m_allOff, &QRadioButton::toggled, this, [this] {
        if (Handling())
            Apply();
    });
    connect(m_inverted, &QCheckBox::toggled, this, [this] {
        if (Handling())
            Apply();
    });
}

// Called when the step is entered. Selecting all-on unchecks all-off, whose toggled signal would
// request a preview while the dialog is about to send its own, so that button is blocked and the
// command is set by hand.
void ModuleInfo2::ResetChoice()
{
    const QSignalBlocker quiet(m_allOff);
    m_allOn->setChecked(true);
    m_images.Preview().SetCommand(PreviewBlock::AllOn);
}

// Only the polarity is stored in the images; the all-on or all-off choice is a test pattern and is
// left to ResetChoice.
void ModuleInfo2::FillControls()
{
    m_inverted->setChecked(m_images.Sef().Flags() & TSefBody::DataInverted);
}

// The flag is stored before the request, since the dialog handles the signal directly and the
// preview goes out before the emit returns.
void ModuleInfo2::Apply()
{
    m_images.SetSefFlag(TSefBody::DataInverted, m_inverted->isChecked());
    PreviewBlock &preview = m_images.Preview();
    preview.SetCommand(m_allOff->isChecked() ? PreviewBlock::AllOff : PreviewBlock::AllOn);
    preview.SetMarker(PreviewBlock::Marker);
    Q_EMIT PreviewRequested();
}

// ---- ModuleInfo3

ModuleInfo3::ModuleInfo3(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo3"), parent)
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("选中较暗或者较亮与显示屏的显示亮度一致则说明已经是正确的极性，"
                                                            "否则需要选中OE极性框")));
    m_brighter = Named(new QRadioButton(QStringLiteral("较亮"), this), "rdoBrighter");
    m_darker = Named(new QRadioButton(QStringLiteral("较暗"), this), "rdoDarker");
    m_oeInverted = Named(new QCheckBox(QStringLiteral("OE反向"), this), "chkOeInverted");
    m_brighter->setChecked(true);
    layout->addWidget(m_brighter);
    layout->addWidget(m_darker);
    layout->addSpacing(8);
    layout->addWidget(m_oeInverted);
    layout->addStretch();
    // As on the data page, one button of the pair stands for both, so a switch gives one preview.
    connect(m_darker, &QRadioButton::toggled, this, [this] {
        if (Handling())
            Apply();
    });
    connect(m_oeInverted, &QCheckBox::toggled, this, [this] {
        if (Handling())
            Apply();
    });
}

// The darker button is the one connected, so it is the one to silence; the command its slot would
// have set is set here.
void ModuleInfo3::ResetChoice()
{
    const QSignalBlocker quiet(m_darker);
    m_brighter->setChecked(true);
    m_images.Preview().SetCommand(PreviewBlock::Brighter);
}

void ModuleInfo3::Apply()
{
    PreviewBlock &preview = m_images.Preview();
    preview.SetCommand(m_darker->isChecked() ? PreviewBlock::Darker : PreviewBlock::Brighter);
    preview.SetMarker(PreviewBlock::Marker);
    Q_EMIT PreviewRequested();
}

// ---- ModuleInfo5

ModuleInfo5::ModuleInfo5(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo5"), parent)
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("每组数据带的行数")));
    auto *form = new QFormLayout;
    m_rows = Named(new QSpinBox(this), "spnRows");
    m_rows->setRange(1, 32);
    m_rows->setValue(16);
    form->addRow(QStringLiteral("当前亮的行数"), m_rows);
    layout->addLayout(form);
    layout->addStretch();
    connect(m_rows, &QSpinBox::valueChanged, this, [this](int rows) {
        if (Handling())
            Apply(rows);
    });
}

// The spin box limits what it shows to 1 to 32, so a stored 0 appears as 1; the images keep their
// value until the operator changes it.
void ModuleInfo5::FillControls()
{
    m_rows->setValue(m_images.Sef().Rows());
}

// The row count is held in three places, and all are set together so that preview and files agree.
// UpdateScanType comes after them, so that it works on images that already hold the new count. No
// preview is requested here; the next one sent carries the new rows.
void ModuleInfo5::Apply(int rows)
{
    m_images.Sef().SetRows(std::uint8_t(rows));
    m_images.SetScfByte(TWizardImages::ScfRowCount, rows);
    m_images.Preview().SetRows(std::uint8_t(rows));
    m_images.UpdateScanType();
}

// ---- ModuleInfo6

ModuleInfo6::ModuleInfo6(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo6"), parent)
{
    auto *layout = PageLayout(this, MakeHint(QStringLiteral("单元板绕线次数")));
    auto *form = new QFormLayout;
    m_wiring = Named(new QSpinBox(this), "spnWiring");
    // This range is wider than what may be accepted: the geometry is checked only when the
    // operator goes on from this page, so a count that fails there can still be previewed here.
    m_wiring->setRange(1, 32);
    m_wiring->setValue(16);
    form->addRow(QStringLiteral("当前亮的行数"), m_wiring);
    layout->addLayout(form);
    layout->addStretch();
    connect(m_wiring, &QSpinBox::valueChanged, this, [this](int wiring) {
        if (Handling())
            Apply(wiring);
    });
}

void ModuleInfo6::FillControls()
{
    m_wiring->setValue(m_images.Sef().Wiring());
}

// Unlike the row count, each change is shown on the board at once, so the operator can step
// through the counts and watch. The scan type is updated before the request, while the block is
// still being prepared.
void ModuleInfo6::Apply(int wiring)
{
    m_images.Sef().SetWiring(std::uint8_t(wiring));
    m_images.Preview().SetWiring(std::uint8_t(wiring));
    m_images.UpdateScanType();
    m_images.Preview().SetCommand(PreviewBlock::ShowWiring);
    m_images.Preview().SetMarker(PreviewBlock::Marker);
    Q_EMIT PreviewRequested();
}

// ---- ModuleInfo8

ModuleInfo8::ModuleInfo8(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo8"), parent)
{
    auto *layout = PageLayout(this, nullptr);
    auto *test = Named(new QPushButton(QStringLiteral("测 试"), this), "btnTest");
    // Keeps Enter from starting the download when this button has the focus.
    test->setAutoDefault(false);
    layout->addStretch();
    layout->addWidget(test, 0, Qt::AlignCenter);
    layout->addStretch();
    // The click is passed on as a signal without asking Handling; the dialog's OnOK does the
    // checking.
    connect(test, &QPushButton::clicked, this, &ModuleInfo8::TestRequested);
}
