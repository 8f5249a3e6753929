/*
 * Creates the widgets of the screen-parameter dialog, lays them out and connects their signals to
 * the handlers that hold the dialog's rules. The constructor needs its order: controls first, then
 * their translation, then the filling of the lists, because the later steps reach into widgets
 * that the first one makes. The chosen values live in the widgets themselves, and the member
 * pointers to them are the state shared with the handlers. The grey mode and the interlace value
 * have hidden fields that still carry their values. The advanced panel is built open and is folded
 * by the list filling at the end of construction.
 */
#include "uDialogMonitorSetting.h"

#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "manager/uSendProtocolHelper.h"
#include "uMonitorInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

QSpinBox *Spin(QWidget *parent, const char *name, int low, int high, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range comes before the value because setValue clamps to the range in force, and a fresh
    // QSpinBox allows just 0 to 99.
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QComboBox *DropDown(QWidget *parent, const char *name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumWidth(170);
    return list;
}

QToolButton *PictureButton(QWidget *parent, const char *name, const QString &symbol)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(symbol);
    button->setAutoRaise(false);
    return button;
}

QTextEdit *HelpView(QWidget *parent, const char *name)
{
    auto *view = new QTextEdit(parent);
    view->setObjectName(QLatin1String(name));
    view->setReadOnly(true);
    view->setMinimumWidth(260);
    return view;
}

} // namespace

TdlgMonitorSetting::TdlgMonitorSetting(QWidget *owner, bool allowCancel) : QDialog(owner), m_allowCancel(allowCancel)
{
    setObjectName(QStringLiteral("dlgMonitorSetting"));
    setWindowTitle(QStringLiteral("屏幕参数"));
    // setWindowFlags replaces the whole set of flags, so Qt::Dialog has to be named again beside
    // the fixed-size hint. The hint matches the layout's SetFixedSize constraint in BuildControls.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    // FormCreate.
    DialogTexts::Translate(this);
    // Replaces the step of 4 given in BuildControls, so one press of an arrow changes the size by
    // 1: from 8 to 9, not to 12.
    m_edtMonitorWidth->setSingleStep(1);
    m_edtMonitorHeight->setSingleStep(1);
    // Needs every control to exist. It also flips the advanced panel, which is still open here, so
    // a new dialog starts folded.
    InitLists();
}

// Defined here, where the header of SendProtocolHelper is included: the unique_ptr member needs
// the complete type to delete it.
TdlgMonitorSetting::~TdlgMonitorSetting()
{
    // The base class hides the dialog after this part is gone, and the focused width edit
    // then finishes its edit: nothing of the children may reach this part afterwards.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QString TdlgMonitorSetting::Text(const char *key, const char16_t *def) const
{
    return DialogTexts::Form(this, QLatin1String(key), QString::fromUtf16(def));
}

void TdlgMonitorSetting::BuildControls()
{
    // The lower bound of 8 is repeated in AcceptValues, and ApplyModelLimits goes back to 9999
    // when a model sets no limit. Change these numbers together.
    m_edtMonitorWidth = Spin(this, "edtMonitorWidth", 8, 9999, 8);
    m_edtMonitorHeight = Spin(this, "edtMonitorHeight", 8, 9999, 8);
    m_edtMonitorWidth->setSingleStep(4);
    m_edtMonitorHeight->setSingleStep(4);
    m_cmbMonitorColorMode = DropDown(this, "cmbMonitorColorMode");
    // Starting entries; cmbCardModelChange replaces them with the modes of the chosen model. An
    // entry's index is the record's ColorCount minus 1, so index 1 stands for ColorCount 2.
    m_cmbMonitorColorMode->addItems({QStringLiteral("单基色"), QStringLiteral("双基色")});
    m_cmbMonitorColorGrayed = DropDown(this, "cmbMonitorColorGrayed");
    // The index of an entry is itself the grey mode compared with GreyMode in the model records,
    // and cmbMonitorColorModeChange picks index 2 by number. The order of these entries must
    // therefore stay.
    m_cmbMonitorColorGrayed->addItems({QStringLiteral("无灰度"), QStringLiteral("32级"), QStringLiteral("256级")});
    m_cmbMonitorColorGrayed->setCurrentIndex(0);
    m_cmbBoardType = DropDown(this, "cmbBoardType");
    m_btnEditScanSetInfo = PictureButton(this, "btnEditScanSetInfo", QStringLiteral("✎"));
    m_btnAddScanSetInfo = PictureButton(this, "btnAddScanSetInfo", QStringLiteral("+"));
    m_btnDeleteScanSetInfo = PictureButton(this, "btnDeleteScanSetInfo", QStringLiteral("−"));
    m_cmbCardModel = DropDown(this, "cmbCardModel");
    m_edtCardParams = HelpView(this, "edtCardParams");
    m_edtCardAdvancedParams = HelpView(this, "edtCardAdvancedParams");

    auto *grid = new QGridLayout;
    // A label is placed at row and its field at row++, so the counter moves on once per line,
    // after the last widget of that line.
    int row = 0;
    grid->addWidget(Label(QStringLiteral("宽度"), this, "LabelMonitorWidth"), row, 0);
    grid->addWidget(m_edtMonitorWidth, row++, 1);
    grid->addWidget(Label(QStringLiteral("高度"), this, "LabelMonitorHeight"), row, 0);
    grid->addWidget(m_edtMonitorHeight, row++, 1);
    grid->addWidget(Label(QStringLiteral("颜色"), this, "LabelMonitorColorMode"), row, 0);
    grid->addWidget(m_cmbMonitorColorMode, row++, 1);
    QLabel *grayLabel = Label(QStringLiteral("灰度"), this, "LabelMonitorColorGrayed");
    grid->addWidget(grayLabel, row, 0);
    grid->addWidget(m_cmbMonitorColorGrayed, row++, 1);
    // The grey mode follows from the colour and the model, so its line is not shown. The list must
    // still exist: record lookups and ColorGrayedIndex read their value from it.
    grayLabel->hide();
    m_cmbMonitorColorGrayed->hide();
    grid->addWidget(Label(QStringLiteral("单元板类型"), this, "LabelBoardType"), row, 0);
    auto *boardRow = new QHBoxLayout;
    boardRow->addWidget(m_cmbBoardType, 1);
    boardRow->addWidget(m_btnEditScanSetInfo);
    boardRow->addWidget(m_btnAddScanSetInfo);
    boardRow->addWidget(m_btnDeleteScanSetInfo);
    grid->addLayout(boardRow, row++, 1);
    grid->addWidget(Label(QStringLiteral("控制卡型号"), this, "LabelCardModel"), row, 0);
    grid->addWidget(m_cmbCardModel, row++, 1);
    m_labelUnknownModel = Label(QString(), this, "LabelUnknownModel");
    m_labelUnknownModel->setWordWrap(true);
    // The message contains a model name taken from the screen's data. Plain text stops QLabel from
    // treating characters such as angle brackets in it as markup.
    m_labelUnknownModel->setTextFormat(Qt::PlainText);
    QPalette red = m_labelUnknownModel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_labelUnknownModel->setPalette(red);
    m_labelUnknownModel->hide();
    grid->addWidget(m_labelUnknownModel, row++, 0, 1, 2);
    m_labelColourChanged = Label(QString(), this, "LabelColourChanged");
    m_labelColourChanged->setWordWrap(true);
    m_labelColourChanged->setTextFormat(Qt::PlainText);
    m_labelColourChanged->setPalette(red);
    m_labelColourChanged->hide();
    grid->addWidget(m_labelColourChanged, row++, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("OE极性  "), this, "LabelDEPrompt"), row, 0);
    grid->addWidget(Label(QStringLiteral("请调整控制卡上跳线帽"), this, "LabelDEPromptNote"), row++, 1);
    // Nine lines, 0 to 8, are filled by now, so row is 9: an empty row that takes up spare height
    // and keeps the fields together at the top.
    grid->setRowStretch(row, 1);

    auto *help = new QVBoxLayout;
    help->addWidget(Label(QStringLiteral("性能参数"), this, "LabelCardParams"));
    help->addWidget(m_edtCardParams, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(help, 1);

    m_panelAdvancedParams = BuildAdvancedPanel();
    auto *advanced = new QHBoxLayout;
    advanced->addWidget(m_panelAdvancedParams);
    advanced->addWidget(m_edtCardAdvancedParams, 1);
    // The help text gets the height the finished panel asks for, so both sides line up. The panel
    // must already have its own layout when sizeHint is read.
    m_edtCardAdvancedParams->setFixedHeight(m_panelAdvancedParams->sizeHint().height());

    auto *panelButtons = new QWidget(this);
    panelButtons->setObjectName(QStringLiteral("PanelButtons"));
    m_btnAdvanced = Button(QStringLiteral("︽"), panelButtons, "btnAdvanced");
    m_btnAdvanced->setFixedWidth(36);
    // The text key "LabelAdvanced.Caption" in btnAdvancedClick contains this object name. Caption
    // and arrow describe the open state, which is how the panel is built.
    m_labelAdvanced = Label(QStringLiteral("收起高级参数"), panelButtons, "LabelAdvanced");
    m_btnReadParams = Button(QStringLiteral("参数回读"), panelButtons, "btnReadParams");
    m_btnOK = Button(QStringLiteral("确定"), panelButtons, "btnOK");
    m_btnCancel = Button(QStringLiteral("取消"), panelButtons, "btnCancel");
    m_btnOK->setDefault(true);
    // Hiding the button is not enough, as Escape and the window's close box also reject a dialog;
    // done() refuses those.
    m_btnCancel->setVisible(m_allowCancel);
    auto *buttons = new QHBoxLayout(panelButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_btnAdvanced);
    buttons->addWidget(m_labelAdvanced);
    buttons->addStretch(1);
    buttons->addWidget(m_btnReadParams);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(advanced);
    layout->addWidget(panelButtons);
    // Keeps the window at the size its contents ask for. Folding the advanced panel therefore
    // shrinks the dialog, and opening it makes it grow again.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires on a choice by the user and not on setCurrentIndex. Code that sets an index
    // must call the handler itself where the follow-up work is wanted, as LoadFromMonitor does.
    connect(m_cmbCardModel, &QComboBox::activated, this, [this] { cmbCardModelChange(); });
    connect(m_cmbMonitorColorMode, &QComboBox::activated, this, [this] { cmbMonitorColorModeChange(); });
    connect(m_cmbMonitorColorGrayed, &QComboBox::activated, this, [this] { cmbMonitorColorModeChange(); });
    connect(m_cmbBoardType, &QComboBox::activated, this, [this] { cmbBoardTypeChange(); });
    // editingFinished comes on Enter or on loss of focus, not for every digit, so the automatic
    // values are worked out from a complete width.
    connect(m_edtMonitorWidth, &QSpinBox::editingFinished, this, &TdlgMonitorSetting::edtMonitorWidthExit);
    connect(m_btnAdvanced, &QPushButton::clicked, this, &TdlgMonitorSetting::btnAdvancedClick);
    connect(m_btnAddScanSetInfo, &QToolButton::clicked, this, &TdlgMonitorSetting::btnAddScanSetInfoClick);
    connect(m_btnEditScanSetInfo, &QToolButton::clicked, this, &TdlgMonitorSetting::btnEditScanSetInfoClick);
    connect(m_btnDeleteScanSetInfo, &QToolButton::clicked, this, &TdlgMonitorSetting::btnDeleteScanSetInfoClick);
    connect(m_btnReadParams, &QPushButton::clicked, this, &TdlgMonitorSetting::btnReadParamsClick);
    // Both buttons go through done(), the one place that checks the values and decides whether the
    // dialog may close.
    connect(m_btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

QWidget *TdlgMonitorSetting::BuildAdvancedPanel()
{
    // The fields below are children of this panel, so hiding or showing it takes them all along.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelAdvancedParams"));
    m_edtDotFrequency = Spin(panel, "edtDotFrequency", 0, 23, 1);
    m_chkDotFrequencyAuto = new QCheckBox(QStringLiteral("自动"), panel);
    m_chkDotFrequencyAuto->setObjectName(QStringLiteral("chkDotFrequencyAuto"));
    m_edtLineBlanking = Spin(panel, "edtLineBlanking", 0, 255, 20);
    m_chkLineBlankingAuto = new QCheckBox(QStringLiteral("自动"), panel);
    m_chkLineBlankingAuto->setObjectName(QStringLiteral("chkLineBlankingAuto"));
    m_edtGammaReviseValue = new QDoubleSpinBox(panel);
    m_edtGammaReviseValue->setObjectName(QStringLiteral("edtGammaReviseValue"));
    m_edtGammaReviseValue->setDecimals(1);
    // No start value is set: the box begins at 0, and this range lifts it to 1.0.
    m_edtGammaReviseValue->setRange(1.0, 4.0);
    m_edtGammaReviseValue->setSingleStep(0.1);
    // Keeps the decimal point a dot, as in 2.2, whatever the system's language uses.
    m_edtGammaReviseValue->setLocale(QLocale::c());
    m_edtThreshold = Spin(panel, "edtThreshold", 0, 255, 32);
    m_edtInterlaceControl = Spin(panel, "edtInterlaceControl", -3, 3, 0);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Label(QStringLiteral("点频"), panel, "LabelDotFrequency"), 0, 0);
    grid->addWidget(m_edtDotFrequency, 0, 1);
    grid->addWidget(m_chkDotFrequencyAuto, 0, 2);
    grid->addWidget(Label(QStringLiteral("行消隐"), panel, "LabelLineBlanking"), 1, 0);
    grid->addWidget(m_edtLineBlanking, 1, 1);
    grid->addWidget(m_chkLineBlankingAuto, 1, 2);
    grid->addWidget(Label(QStringLiteral("伽马校正"), panel, "LabelGammaReviseValue"), 2, 0);
    grid->addWidget(m_edtGammaReviseValue, 2, 1);
    grid->addWidget(Label(QStringLiteral("阈值"), panel, "LabelThreshold"), 3, 0);
    grid->addWidget(m_edtThreshold, 3, 1);
    QLabel *interlace = Label(QStringLiteral("行调整"), panel, "LabelInterlaceControl");
    grid->addWidget(interlace, 4, 0);
    grid->addWidget(m_edtInterlaceControl, 4, 1);
    // The field stays out of sight but keeps its job: LoadFromMonitor fills it and
    // InterlaceControl returns it, so the screen's value survives an edit.
    interlace->hide();
    m_edtInterlaceControl->hide();
    // clicked is not sent by setChecked, so loading a screen with the automatic mode on does not
    // recalculate its stored values.
    connect(m_chkDotFrequencyAuto, &QCheckBox::clicked, this, &TdlgMonitorSetting::chkDotFrequencyAutoClick);
    connect(m_chkLineBlankingAuto, &QCheckBox::clicked, this, &TdlgMonitorSetting::chkLineBlankingAutoClick);
    return panel;
}
