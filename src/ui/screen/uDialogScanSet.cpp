/*
 * Lets the user fill in one scan set and turns the choices into a TScanSetInfo for the system
 * configuration. The constructor only builds the controls; the stored values come in on the first
 * show, when FormShow looks up m_index. OK runs BuildRecord, checks the name and saves, and the
 * dialog closes only if the save succeeds. List positions are translated through the value tables
 * in both directions, so the entry texts and the tables must keep the same order and length.
 */
#include "uDialogScanSet.h"

#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "language/uMessageBoxes.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace DialogWidgets;

namespace {

// Scan type and row count share one table, the winding digit has its own.
constexpr int kLineValues[] = {1, 2, 4, 8, 16};
// Entry i of the wrap list means kWrapValues[i]: the second entry, 8列折行, stands for 8.
constexpr int kWrapValues[] = {4, 8, 16};

// These masks are separate bits of BitControl. FormShow tests them and BuildRecord sets them, so a
// new flag needs a line in both.
constexpr int kWindingDown = 0x8000;
constexpr int kMirror = 0x4000;
constexpr int kSecondaryWind = 0x2000;
constexpr int kDataNegative = 0x1000;
constexpr int kStrNegative = 0x0800;
constexpr int kAlternate = 0x0020;

// Turns a list position into its stored value: position 3 in kLineValues gives 8. A list without a
// choice reports -1, which ends in the exception that btnOKClick shows to the user.
int ValueAt(const int *values, int count, int index)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("Argument out of range");
    return values[index];
}

QStringList Texts(std::initializer_list<const char16_t *> texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list.append(QString::fromUtf16(text));
    return list;
}

} // namespace

// Until the first show each list stands on its first entry, and a new set starts from exactly that
// state.
TDlgScanSet::TDlgScanSet(QWidget *owner, int index) : QDialog(owner), m_index(index)
{
    setObjectName(QStringLiteral("DlgScanSet"));
    setWindowTitle(QStringLiteral("扫描方式设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_panelParams = new QWidget(this);
    m_panelParams->setObjectName(QStringLiteral("PanelParams"));
    m_edtScanSetName = new QLineEdit(m_panelParams);
    m_edtScanSetName->setObjectName(QStringLiteral("edtScanSetName"));
    // The entries follow kLineValues: 静态扫描 is 1, 1/2扫描 is 2, up to 1/16扫描 as 16. Reordering them
    // without the table would store wrong values.
    m_cmbScanType = List("cmbScanType", Texts({u"静态扫描", u"1/2扫描", u"1/4扫描", u"1/8扫描", u"1/16扫描"}));
    m_cmbWrap = List("cmbWrap", Texts({u"4列折行", u"8列折行", u"16列折行"}));
    m_cmbWinding = List("cmbWinding", Texts({u"上蛇形", u"下蛇形"}));
    m_cmbScanLines = List("cmbScanLines", Texts({u"每区1行", u"每区2行", u"每区4行", u"每区8行", u"每区16行"}));
    m_cmbStr = List("cmbStr", Texts({u"正极性", u"负极性"}));
    m_cmbSecondaryWind = List("cmbSecondaryWind", Texts({u"否", u"是"}));
    // The position itself is stored as DecodedMode, 0 to 3, with no table in between, so the order
    // of these four texts is part of the data format.
    m_cmbDecoding = List("cmbDecoding", Texts({u"138译码高", u"直译高", u"138译码低", u"直译低"}));
    m_cmbMirror = List("cmbMirror", Texts({u"正常", u"镜像"}));
    m_cmbDataPolarity = List("cmbDataPolarity", Texts({u"正极性", u"负极性"}));
    m_chkJiaoTi = new QCheckBox(QStringLiteral("正常交替"), m_panelParams);
    m_chkJiaoTi->setObjectName(QStringLiteral("chkJiaoTi"));

    auto *form = new QFormLayout(m_panelParams);
    form->addRow(Label(QStringLiteral("配置名称"), m_panelParams, "LabelScanSetName"), m_edtScanSetName);
    form->addRow(Label(QStringLiteral("扫描方式"), m_panelParams, "LabelScanType"), m_cmbScanType);
    form->addRow(Label(QStringLiteral("折行方式"), m_panelParams, "LabelWrap"), m_cmbWrap);
    form->addRow(Label(QStringLiteral("绕线方式"), m_panelParams, "LabelWinding"), m_cmbWinding);
    form->addRow(Label(QStringLiteral("扫描行数"), m_panelParams, "LabelScanLines"), m_cmbScanLines);
    form->addRow(Label(QStringLiteral("STR极性"), m_panelParams, "LabelStr"), m_cmbStr);
    form->addRow(Label(QStringLiteral("二次绕线"), m_panelParams, "LabelSecondaryWind"), m_cmbSecondaryWind);
    form->addRow(Label(QStringLiteral("138译码"), m_panelParams, "LabelDecoding"), m_cmbDecoding);
    form->addRow(Label(QStringLiteral("数据流向"), m_panelParams, "LabelMirror"), m_cmbMirror);
    form->addRow(Label(QStringLiteral("数据极性"), m_panelParams, "LabelDataPolarity"), m_cmbDataPolarity);
    form->addRow(QString(), m_chkJiaoTi);

    m_btnOK = Button(QStringLiteral("确定"), this, "btnOK");
    m_btnCancel = Button(QStringLiteral("取消"), this, "btnCancel");
    m_btnOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panelParams);
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnOK, &QPushButton::clicked, this, &TDlgScanSet::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, when the title, labels, lists and buttons all exist.
    DialogTexts::Translate(this);
}

QComboBox *TDlgScanSet::List(const char *name, const QStringList &entries)
{
    auto *list = new QComboBox(m_panelParams);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    list->setCurrentIndex(0);
    list->setMinimumWidth(160);
    return list;
}

// A dialog can be shown more than once. Loading on the first show alone keeps a later one from
// overwriting what the user has entered.
void TDlgScanSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
    m_shown = true;
}

void TDlgScanSet::WarnSaveFailed(QWidget *parent, const std::exception &error)
{
    const QString def = QStringLiteral("保存扫描方式设置失败：%s");
    ShowWarning(parent,
                TTextFormatter::FormatOr(DialogTexts::Comm(QStringLiteral("Comm.SaveScanSetInfoFail"), def), def,
                                         {QString::fromUtf8(error.what())}),
                parent->windowTitle());
}

// Returns the position of value in the table and selects it. 8 in kWrapValues selects position 1;
// 5 is not there, so the list is left blank with -1, and BuildRecord then refuses the record until
// the user picks an entry.
int TDlgScanSet::SelectValue(QComboBox *list, const int *values, int count, int value)
{
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (values[i] == value)
            index = i;
    }
    list->setCurrentIndex(index);
    return index;
}

void TDlgScanSet::FormShow()
{
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    // An index that points to no stored set turns the dialog into one for a new set: m_index
    // becomes -1, so OK adds instead of modifying.
    if (m_index < 0 || !config || m_index >= config->ScanSetCount()) {
        m_index = -1;
        return;
    }
    const TScanSetInfo set = config->ScanSet(m_index);
    m_defaultTemplate = set.DefaultTemplate;
    // With the panel and OK disabled a template can be read but neither changed nor saved; Cancel
    // stays usable.
    if (set.DefaultTemplate) {
        m_panelParams->setEnabled(false);
        m_btnOK->setEnabled(false);
    }
    m_edtScanSetName->setText(TSystemConfigHandler::GetScanSetCaption(set));
    SelectValue(m_cmbScanType, kLineValues, 5, set.ScanType);
    SelectValue(m_cmbWrap, kWrapValues, 3, set.WindingDigit);
    SelectValue(m_cmbScanLines, kLineValues, 5, set.RowCount);
    m_cmbWinding->setCurrentIndex((set.BitControl & kWindingDown) ? 1 : 0);
    m_cmbMirror->setCurrentIndex((set.BitControl & kMirror) ? 1 : 0);
    m_cmbSecondaryWind->setCurrentIndex((set.BitControl & kSecondaryWind) ? 1 : 0);
    m_cmbDataPolarity->setCurrentIndex((set.BitControl & kDataNegative) ? 1 : 0);
    m_cmbStr->setCurrentIndex((set.BitControl & kStrNegative) ? 1 : 0);
    m_chkJiaoTi->setChecked(set.BitControl & kAlternate);
    // A mode outside 0 to 3 leaves the list blank instead of showing a wrong decoding.
    m_cmbDecoding->setCurrentIndex(set.DecodedMode >= 0 && set.DecodedMode < 4 ? set.DecodedMode : -1);
}

// Reads only the controls and the two members m_index and m_defaultTemplate, and saves nothing
// itself. The name is trimmed here but may still be empty; btnOKClick checks that.
TScanSetInfo TDlgScanSet::BuildRecord() const
{
    TScanSetInfo record;
    record.ScanType = ValueAt(kLineValues, 5, m_cmbScanType->currentIndex());
    record.RowCount = ValueAt(kLineValues, 5, m_cmbScanLines->currentIndex());
    record.WindingDigit = ValueAt(kWrapValues, 3, m_cmbWrap->currentIndex());
    // Built up from zero, not from the loaded set. 下蛇形 together with 镜像 gives 0x8000 | 0x4000 =
    // 0xC000.
    int bits = 0;
    if (m_cmbWinding->currentIndex() == 1)
        bits |= kWindingDown;
    if (m_cmbStr->currentIndex() == 1)
        bits |= kStrNegative;
    if (m_cmbSecondaryWind->currentIndex() == 1)
        bits |= kSecondaryWind;
    if (m_cmbMirror->currentIndex() == 1)
        bits |= kMirror;
    if (m_cmbDataPolarity->currentIndex() == 1)
        bits |= kDataNegative;
    if (m_chkJiaoTi->isChecked())
        bits |= kAlternate;
    record.BitControl = bits;
    const int decoding = m_cmbDecoding->currentIndex();
    if (decoding < 0)
        throw std::out_of_range("Argument out of range");
    record.DecodedMode = decoding;
    record.Name = m_edtScanSetName->text().trimmed();
    record.ColorCount = 1;
    // A new set is never marked as a template.
    record.DefaultTemplate = m_index >= 0 && m_defaultTemplate;
    return record;
}

// The lists are checked before the name, so a blank list is reported first, while an empty name
// just gets the focus.
void TDlgScanSet::btnOKClick()
{
    TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config)
        return;
    TScanSetInfo record;
    try {
        record = BuildRecord();
    } catch (const std::out_of_range &error) {
        // A list left without a choice: nothing is saved, the dialog stays.
        ShowWarning(this, QString::fromUtf8(error.what()), windowTitle());
        return;
    }
    if (record.Name.isEmpty()) {
        m_edtScanSetName->setFocus();
        return;
    }
    try {
        const auto action = m_index < 0 ? TSystemConfigHandler::ssaAdd : TSystemConfigHandler::ssaModify;
        // A false result leaves the dialog open with the entries intact, and so does an exception
        // after its warning.
        if (config->SaveScanSet(record, m_index, action))
            done(QDialog::Accepted);
    } catch (const std::exception &error) {
        WarnSaveFailed(this, error);
    }
}

// QDialog::accept also ends here, so the dialog cannot be accepted with a blank name by another
// route than btnOKClick. Cancelling passes through unchecked.
void TDlgScanSet::done(int result)
{
    if (result == QDialog::Accepted && m_edtScanSetName->text().trimmed().isEmpty()) {
        m_edtScanSetName->setFocus();
        return;
    }
    QDialog::done(result);
}
