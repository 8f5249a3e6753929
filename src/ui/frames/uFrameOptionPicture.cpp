// The picture frame's controls, its list of items and the edits of that list (select,
// delete, move); adding and opening items is in uFrameOptionPictureItems.cpp.
#include "uFrameOptionPicture.h"

#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "office/uOfficeHandler.h"
#include "regions/uItemFileLocator.h"
#include "regions/uPictureRegionInfo.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "uFileDialogs.h"
#include "uPictureItemOpener.h"
#include "uSymbolIcon.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("TFrameOptionPicture");
// The place in the list is the item's kind number, counted from 0: '(图片)' stands at 1 and '(系统)'
// at 4. The empty place at 3 keeps the later labels in step, so it must stay.
const QString kKindLabels =
    QStringLiteral("{'(rtf)','(图片)','(GIF动画)',,'(系统)','(视频)','(WORD)','(EXCEL)','(文本)','(音乐)','(网页)','(表格)'}");

} // namespace

// The file dialogs, the Excel converter and the desktop opener start with working defaults, and
// each can be replaced later through its setter.
TFrameOptionPicture::TFrameOptionPicture(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionPicture"), QSize(454, 257)),
      m_fileDialogs(std::make_shared<TQtFileDialogs>()), m_excelConverter(&TOfficeHandler::ConvertExcelToText),
      m_desktopOpener(&TPictureItemOpener::OpenWithDesktop)
{
    BuildControls();
    BuildPopupMenu();
    // The RTF editor adds the new RTF items; the main window makes it before the frames.
    if (TDlgRtfEditor *editor = TDlgRtfEditor::Global())
        connect(editor, &TDlgRtfEditor::OnSaved, this,
                [this](const QString &fileName, bool wasNew) { EditorSaved(fileName, wasNew); });
}

TFrameOptionPicture::~TFrameOptionPicture() = default;

// Makes one tool button and adds it to the end of the bar. The handler is a pointer to a member
// without parameters, so the table in BuildControls can name it directly.
QToolButton *TFrameOptionPicture::AddButton(QToolBar *bar, const char *name, const QString &hint,
                                            const QString &symbol, QRgb colour, void (TFrameOptionPicture::*handler)())
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    TSymbolIcon::Attach(button, symbol, colour, 24);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(31, 30);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, handler]() { (this->*handler)(); });
    bar->addWidget(button);
    return button;
}

void TFrameOptionPicture::BuildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 20, 2, 2);
    column->setSpacing(2);

    auto *panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(31);
    auto *top = new QHBoxLayout(panel2);
    top->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(panel2);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(24, 24));
    // The rows stand in the order of the bar. A further button needs a row here and a member
    // function without parameters.
    const struct
    {
        const char *Name; // none: a separator
        const char16_t *Hint;
        const char16_t *Symbol;
        QRgb Colour;
        void (TFrameOptionPicture::*Handler)();
    } buttons[] = {
        {"ToolButtonNewRtf", u"新建", u"新", 0xC03030, &TFrameOptionPicture::NewRtfItem},
        {"ToolButtonAddPicture", u"图片", u"图", 0xB07020, &TFrameOptionPicture::mnuAddPictureClick},
        {"ToolButtonAddGrid", u"表格", u"表", 0x3C8D40, &TFrameOptionPicture::mnuAddGridClick},
        {"ToolButtonAddWord", u"WORD", u"W", 0x2B5797, &TFrameOptionPicture::mnuAddWordClick},
        {"ToolButtonAddExcel", u"EXCEL", u"X", 0x1E7145, &TFrameOptionPicture::mnuAddExcelClick},
        {nullptr, nullptr, nullptr, 0, nullptr},
        {"ToolButtonDelete", u"删除", u"删", 0x903030, &TFrameOptionPicture::ToolButtonDeleteClick},
        {"ToolButtonUp", u"上移", u"↑", 0x506070, &TFrameOptionPicture::ToolButtonUpClick},
        {"ToolButtonDown", u"下移", u"↓", 0x506070, &TFrameOptionPicture::ToolButtonDownClick},
    };
    for (const auto &button : buttons) {
        if (!button.Name)
            m_toolBar->addSeparator();
        else
            AddButton(m_toolBar, button.Name, QString::fromUtf16(button.Hint), QString::fromUtf16(button.Symbol),
                      button.Colour, button.Handler);
    }
    top->addWidget(m_toolBar, 1);
    auto *panel1 = new QWidget(panel2);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *right = new QHBoxLayout(panel1);
    right->setContentsMargins(4, 0, 4, 0);
    m_chkShowPath = new QCheckBox(QStringLiteral("显示路径"), panel1);
    m_chkShowPath->setObjectName(QStringLiteral("chkShowPath"));
    right->addWidget(m_chkShowPath);
    top->addWidget(panel1);
    column->addWidget(panel2);

    auto *group = new QGroupBox(QStringLiteral("文件列表"), this);
    group->setObjectName(QStringLiteral("GroupBoxRegionInfo"));
    auto *inGroup = new QVBoxLayout(group);
    inGroup->setContentsMargins(4, 4, 4, 4);
    m_listBoxFiles = new QListWidget(group);
    m_listBoxFiles->setObjectName(QStringLiteral("ListBoxFiles"));
    m_listBoxFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    inGroup->addWidget(m_listBoxFiles);
    column->addWidget(group, 1);

    connect(m_chkShowPath, &QCheckBox::clicked, this, [this]() { chkShowPathClick(); });
    // This signal follows the mouse and the keyboard, but also changes made by code. That is why
    // the methods that fill the list or select in it block the list's signals first.
    connect(m_listBoxFiles, &QListWidget::currentRowChanged, this, [this]() { ListBoxFilesClick(); });
    connect(m_listBoxFiles, &QListWidget::itemDoubleClicked, this, [this]() { ListBoxFilesDblClick(); });
}

void TFrameOptionPicture::BuildPopupMenu()
{
    // Attached to no control: the main window reaches "mnuNewRtf" through NewRtfItem.
    m_popupMenuAddFile = new QMenu(this);
    m_popupMenuAddFile->setObjectName(QStringLiteral("PopupMenuAddFile"));
    const struct
    {
        const char *Name;
        const char16_t *Caption;
        void (TFrameOptionPicture::*Handler)();
    } items[] = {
        {"mnuNewRtf", u"新建超文本", &TFrameOptionPicture::NewRtfItem},
        {"mnuAddRtf", u"添加超文本", nullptr},
        {"mnuAddPicture", u"添加图片", &TFrameOptionPicture::mnuAddPictureClick},
        {"mnuAddWord", u"添加Word", &TFrameOptionPicture::mnuAddWordClick},
        {"mnuAddExcel", u"添加Excel", &TFrameOptionPicture::mnuAddExcelClick},
        {"mnuAddGrid", u"添加表格", &TFrameOptionPicture::mnuAddGridClick},
    };
    for (const auto &item : items) {
        QAction *action = m_popupMenuAddFile->addAction(QString::fromUtf16(item.Caption));
        action->setObjectName(QLatin1String(item.Name));
        // The pointer is copied into the lambda because the table is local and gone when the
        // action fires.
        if (const auto handler = item.Handler)
            connect(action, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
        else
            action->setVisible(false); // an RTF file is never added as it stands
    }
}

// Falls back to the given default text while no language handler exists.
QString TFrameOptionPicture::FrameText(const QString &key, const QString &def) const
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormMessage(kSection, key, def) : def;
}

// SetRegionInfo stores a region of whatever kind it gets, so the kind is checked here before the
// cast. Callers take null as nothing to work on.
TPictureRegionInfo *TFrameOptionPicture::PictureRegion() const
{
    TRegionInfo *region = RegionInfo();
    return region && region->Kind() == TRegionKind::Picture ? static_cast<TPictureRegionInfo *>(region) : nullptr;
}

QString TFrameOptionPicture::BoxCaption() const
{
    const QString def = QStringLiteral("Pavix图文编辑软件");
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetText(QStringLiteral("TMainForm"), QStringLiteral("Caption"), def) : def;
}

// Modes 0 to 2 pass unchanged and everything else becomes 2: 1 stays 1, while -1 and 5 both give
// 2.
int TFrameOptionPicture::EditorColorMode() const
{
    return ColorMode() >= 0 && ColorMode() <= 2 ? ColorMode() : 2;
}

void TFrameOptionPicture::SetRegionInfo(TRegionInfo *region)
{
    // The base class must hold the region first, because PictureRegion and FillList read it from
    // there.
    TFrameOptionBase::SetRegionInfo(region);
    if (TDlgRtfEditor *editor = TDlgRtfEditor::Global())
        editor->SetRegion(PictureRegion());
    FillList();
    if (m_listBoxFiles->count() > 0) {
        // SelectLine keeps the list silent, so the click handler is called by hand to make item 0
        // the region's current item and to emit Changed. An empty list does neither.
        SelectLine(0);
        ListBoxFilesClick();
    }
}

// Builds a line from the kind's label, the file name and, where it applies, the note that the file
// is missing, as in "(图片) a.bmp". An index outside the region's items gives an empty text.
QString TFrameOptionPicture::LineText(int index) const
{
    const TPictureRegionInfo *region = PictureRegion();
    if (!region || index < 0 || index >= region->Items().Count())
        return {};
    const TRtfRegion &item = region->Items().GetItem(index);
    QStringList labels;
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->GetTextList(QStringLiteral("Messages"), QStringLiteral("Comm.RegionFileTypeList"), kKindLabels,
                              labels);
    else
        labels = TLanguageHandler::ParseListText(kKindLabels);
    // Only the low seven bits choose the label, so a type of 132 is labelled like 4. A kind past
    // the end of the list gets no label and shows just its name.
    const int kind = item.GetRtfType() & 127;
    const QString label = kind < labels.size() ? labels[kind] : QString();
    QString name = m_chkShowPath->isChecked() ? item.GetFullFileName() : QFileInfo(item.FileName()).fileName();
    if (ItemFileMissing(index))
        name += QLatin1Char(' ') + FrameText(QStringLiteral("Messages.ItemFileMissing"), QStringLiteral("（文件不存在）"));
    return label.isEmpty() ? name : QString(label + QLatin1Char(' ') + name);
}

// Items without a file of their own never count as missing. A path that leads to a folder does,
// because isFile is asked and not exists.
bool TFrameOptionPicture::ItemFileMissing(int index) const
{
    const TPictureRegionInfo *region = PictureRegion();
    if (!region || index < 0 || index >= region->Items().Count())
        return false;
    const TRtfRegion &item = region->Items().GetItem(index);
    return TItemFileLocator::HasOwnFile(item) && !QFileInfo(item.GetFullFileName()).isFile();
}

void TFrameOptionPicture::RewriteLine(int index)
{
    // QListWidget::item gives null for a row outside the list, which makes such an index harmless.
    if (QListWidgetItem *line = m_listBoxFiles->item(index)) {
        line->setText(LineText(index));
        // The empty brush takes the red away again once the file is back.
        line->setForeground(ItemFileMissing(index) ? QBrush(Qt::red) : QBrush());
    }
}

void TFrameOptionPicture::RewriteLines()
{
    // The lines are rewritten in place, so the selection stays and no selection signal runs.
    for (int i = 0; i < m_listBoxFiles->count(); ++i)
        RewriteLine(i);
}

// Rebuilds the list so that row i shows item i of the region. The other methods use a row number
// as an item index and depend on this. Without a picture region the list is left empty.
void TFrameOptionPicture::FillList()
{
    // Clearing the list moves its current row, which would otherwise run ListBoxFilesClick in the
    // middle of the rebuild.
    const QSignalBlocker block(m_listBoxFiles);
    m_listBoxFiles->clear();
    const TPictureRegionInfo *region = PictureRegion();
    if (!region)
        return;
    for (int i = 0; i < region->Items().Count(); ++i) {
        m_listBoxFiles->addItem(LineText(i));
        if (ItemFileMissing(i))
            m_listBoxFiles->item(i)->setForeground(QBrush(Qt::red));
    }
}

void TFrameOptionPicture::SelectLine(int index)
{
    // Selecting from here follows the region; only the operator's selection lays out.
    const QSignalBlocker block(m_listBoxFiles);
    m_listBoxFiles->setCurrentRow(index);
    // A negative index means no line at all, so the highlight is removed as well as the current
    // row.
    if (index < 0)
        m_listBoxFiles->clearSelection();
}

// The region must already hold the new item as its last one, because RewriteLine reads the text
// from there. With three lines present, the new line is row 3 and shows item 3.
void TFrameOptionPicture::AppendSelected()
{
    m_listBoxFiles->addItem(QString());
    const int last = m_listBoxFiles->count() - 1;
    SelectLine(last);
    RewriteLine(last);
}

void TFrameOptionPicture::ListBoxFilesClick()
{
    TPictureRegionInfo *region = PictureRegion();
    const int line = m_listBoxFiles->currentRow();
    // The row is checked against the region as well, since the list and the region are changed in
    // separate steps.
    if (!region || line < 0 || line >= region->Items().Count())
        return;
    // The current item is set before the signal, so whoever handles Changed finds the new one.
    region->SetCurrentItemIndex(line);
    Q_EMIT Changed(this);
}

void TFrameOptionPicture::chkShowPathClick() { RewriteLines(); }

void TFrameOptionPicture::ToolButtonDeleteClick()
{
    TPictureRegionInfo *region = PictureRegion();
    const int line = m_listBoxFiles->currentRow();
    // A row can be current without being selected, and deleting asks for both. The order of the
    // tests matters: item(line) is reached only with a valid row. With an empty list there is
    // nothing to choose, so no message appears.
    if (!region || line < 0 || !m_listBoxFiles->item(line)->isSelected()) {
        if (m_listBoxFiles->count() > 0)
            ShowInformation(this,
                            FrameText(QStringLiteral("Messages.InfoSelectDeletedFile"),
                                      QStringLiteral("请选择要删除的文件！")),
                            BoxCaption());
        return;
    }
    if (AskYesNo(this, FrameText(QStringLiteral("Messages.ConfDeleteFile"), QStringLiteral("确认要删除吗？")),
                 BoxCaption())
        != IDYES)
        return;
    {
        // Taking the line out moves the current row. The click handler would then run while the
        // list is already one line shorter than the region and would set the wrong current item.
        const QSignalBlocker block(m_listBoxFiles);
        // takeItem hands the line over to the caller, which has to delete it.
        delete m_listBoxFiles->takeItem(line);
    }
    // The region's current item is the selected line, unless a preview stepped on since.
    if (region->CurrentItemIndex() != line)
        region->SetCurrentItemIndex(line);
    region->DeleteCurrentItem();
    // The region decides which item is current after the deletion, and the list follows it.
    SelectLine(region->CurrentItemIndex());
    Q_EMIT Changed(this);
    region->UpdateContent();
}

// Swaps the selected item with its neighbour, with step -1 for up and 1 for down. Nothing happens
// at either end: with three lines, moving row 2 down gives target 3, which is outside.
void TFrameOptionPicture::MoveSelected(int step)
{
    TPictureRegionInfo *region = PictureRegion();
    const int line = m_listBoxFiles->currentRow();
    const int target = line + step;
    if (!region || line < 0 || target < 0 || target >= m_listBoxFiles->count() || target >= region->Items().Count())
        return;
    region->ExchangeItems(line, target);
    // The lines themselves do not move. Both are written again from the region, so the exchange
    // has to come first.
    RewriteLine(line);
    RewriteLine(target);
    SelectLine(target);
    // SelectLine does not set off the click handler, so the region is told here that its current
    // item has moved along.
    region->SetCurrentItemIndex(target);
}
