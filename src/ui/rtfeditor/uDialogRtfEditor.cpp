/*
 * Edits the RTF text of a picture region's current item, or of a new item that is added to the
 * region at its first save. Change handlers act only while the event switch in m_formats is on; a
 * change then marks the text modified, saves a new document at once and hands the RTF to the
 * region. A Word document can be converted while the dialog is open and is then loaded and treated
 * as an edit. The region, colour mode and document are set before the dialog is shown; closing it
 * drops a running conversion and saves.
 */
#include "uDialogRtfEditor.h"

#include "config/uSystemConfigHandler.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinEdit.h"
#include "uFormatGlyphs.h"
#include "uRichFormatControls.h"
#include "uWordToRtf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using FormatGlyphs::TGlyph;

namespace {

const QString Section = QStringLiteral("TDlgRtfEditor");
// Holds the first editor made while none is registered, and turns null by itself when that editor
// is destroyed.
QPointer<TDlgRtfEditor> globalEditor;

// The region's text is laid out in its inner rectangle.
int RegionTextWidth(const TPictureRegionInfo *region)
{
    // Without a region the width is 0, which RightMargin takes to mean that no fixed width
    // applies.
    return region ? region->GetInnerRect().Width : 0;
}

} // namespace

TDlgRtfEditor::TDlgRtfEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgRtfEditor"));
    // Its texts live in a section of its own also when the owner's translation walks it.
    setProperty("languageSection", Section);
    setWindowTitle(QStringLiteral("编辑器"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(731, 418);
    m_word = new TWordToRtf(this);
    connect(m_word, &TWordToRtf::Finished, this, &TDlgRtfEditor::ConversionDone);
    BuildControls();
    // Needs the controls built above. It leaves the event switch off, so filling the editor before
    // the first show is not taken for an edit; the selection sync in FormShow turns it on.
    FormCreate();
    if (!globalEditor)
        globalEditor = this;
}

TDlgRtfEditor::~TDlgRtfEditor()
{
    // A conversion still running when the window goes has its result dropped; the busy
    // cursor it set goes with it.
    m_word->Abandon();
    ShowProgress(false);
}

TDlgRtfEditor *TDlgRtfEditor::Global() { return globalEditor.data(); }

void TDlgRtfEditor::BuildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Made without a parent because m_formats needs it before PanelText exists; it is given its
    // parent further down.
    edtRegionText = new TEasyOleRichEdit;
    edtRegionText->setObjectName(QStringLiteral("edtRegionText"));
    m_formats = new TRichFormatControls(edtRegionText, this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(19, 19));
    m_formats->AddFormatButtons(ToolBar1);
    ToolBar1->addSeparator();
    ToolButtonTop = FormatGlyphs::AddButton(ToolBar1, "ToolButtonTop", TGlyph::AlignTop,
                                            QStringLiteral("顶端对齐"));
    ToolButtonVCenter = FormatGlyphs::AddButton(ToolBar1, "ToolButtonVCenter", TGlyph::AlignVCenter,
                                                QStringLiteral("垂直居中"));
    ToolButtonBottom = FormatGlyphs::AddButton(ToolBar1, "ToolButtonBottom", TGlyph::AlignBottom,
                                               QStringLiteral("底端对齐"));
    // The group is exclusive, so checking one alignment button releases the others.
    m_vertGroup = new QButtonGroup(this);
    for (QToolButton *button : {ToolButtonTop, ToolButtonVCenter, ToolButtonBottom})
        m_vertGroup->addButton(button);
    column->addWidget(ToolBar1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 4, 6, 4);
    m_formats->AddFontControls(Panel1, row);
    row->addSpacing(8);
    LabelLineSpace = new QLabel(QStringLiteral("行间距："), Panel1);
    LabelLineSpace->setObjectName(QStringLiteral("LabelLineSpace"));
    edtLineSpace = TRichFormatControls::MakeSpin(Panel1, "edtLineSpace", 65535, 70);
    LabelLineSpace->setBuddy(edtLineSpace->Edit());
    row->addWidget(LabelLineSpace);
    row->addWidget(edtLineSpace);
    row->addStretch(1);
    column->addWidget(Panel1);

    PanelText = new QFrame(this);
    PanelText->setObjectName(QStringLiteral("PanelText"));
    PanelText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelText->setAutoFillBackground(true);
    auto *textLayout = new QVBoxLayout(PanelText);
    textLayout->setContentsMargins(1, 1, 1, 1);
    edtRegionText->setParent(PanelText);
    edtRegionText->setFrameStyle(QFrame::NoFrame);
    edtRegionText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textLayout->addWidget(edtRegionText);
    // Not part of the layout: it lies over the editor, and ShowProgress places it by hand.
    PanelProgress = new QLabel(PanelText);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    PanelProgress->setAlignment(Qt::AlignCenter);
    PanelProgress->setTextFormat(Qt::PlainText);
    PanelProgress->setWordWrap(true);
    PanelProgress->setStyleSheet(
        QStringLiteral("QLabel { background: #fffbe6; color: black; border: 1px solid gray; }"));
    PanelProgress->hide();
    column->addWidget(PanelText, 1);
    // The editor's own resize is watched because the line width depends on how wide the editor is.
    edtRegionText->installEventFilter(this);

    connect(ToolButtonTop, &QToolButton::clicked, this, &TDlgRtfEditor::ToolButtonTopClick);
    connect(ToolButtonVCenter, &QToolButton::clicked, this, &TDlgRtfEditor::ToolButtonVCenterClick);
    connect(ToolButtonBottom, &QToolButton::clicked, this, &TDlgRtfEditor::ToolButtonBottomClick);
    connect(edtLineSpace, &TEasySpinEdit::OnChange, this, &TDlgRtfEditor::edtLineSpaceChange);
    connect(edtRegionText, &QTextEdit::textChanged, this, &TDlgRtfEditor::edtRegionTextChange);
    connect(edtRegionText, &TEasyOleRichEdit::SelectionRealChange, this,
            &TDlgRtfEditor::edtRegionTextSelectionChange);
    connect(edtRegionText, &TEasyOleRichEdit::PicturesRefused, this, [this](const QStringList &texts) {
        ShowWarning(this, texts.join(QLatin1Char('\n')), windowTitle());
    });
}

void TDlgRtfEditor::FormCreate()
{
    m_formats->SetEventsEnabled(false);
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(this);
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString face = language ? language->GetDefaultFontName() : QStringLiteral("宋体");
    const int size = language ? language->GetDefaultFontSize() : 11;
    // A font that is not in the list gives index -1, which leaves the box without a selection.
    m_formats->cmbFontName->setCurrentIndex(m_formats->cmbFontName->findText(face));
    m_formats->cmbFontSize->setCurrentIndex(5);
    m_formats->cmbFontColor->SetFullColorMode(false);

    // The editor and the frame around it share the LED background, so the part beside the text
    // shows no seam.
    QPalette black = edtRegionText->palette();
    black.setColor(QPalette::Base, QColor::fromRgb(TRegionInfo::LedBackground));
    black.setColor(QPalette::Window, QColor::fromRgb(TRegionInfo::LedBackground));
    black.setColor(QPalette::Text, QColor(255, 0, 0));
    edtRegionText->setPalette(black);
    PanelText->setPalette(black);
    QFont font(face);
    font.setPointSize(size);
    // The default font serves text that carries no font of its own, the current font serves what
    // is typed next; both have to be set.
    edtRegionText->document()->setDefaultFont(font);
    edtRegionText->setCurrentFont(font);
    edtRegionText->setTextColor(QColor(255, 0, 0));
    edtRegionText->SetVertAlignment(vaTop);
    ShowVertAlignment();
}

void TDlgRtfEditor::Retranslate()
{
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(this);
}

QString TDlgRtfEditor::Text(const QString &key, const QString &def) const
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetText(Section, key, def) : def;
}

bool TDlgRtfEditor::EventsEnabled() const { return m_formats->EventsEnabled(); }

bool TDlgRtfEditor::Converting() const { return m_word->Running(); }

TVertAlignment TDlgRtfEditor::VertAlignment() const { return edtRegionText->VertAlignment(); }

void TDlgRtfEditor::SetNewDocument(bool value)
{
    m_newDocument = value;
    if (!value)
        return;
    // Switched off before clear(), whose textChanged signal would otherwise mark the document
    // modified and hand an empty text to the region.
    m_formats->SetEventsEnabled(false);
    edtRegionText->clear();
    edtRegionText->setTextColor(QColor(255, 0, 0));
    edtRegionText->SetVertAlignment(vaCenter);
    ShowVertAlignment();
}

void TDlgRtfEditor::SetRegion(TPictureRegionInfo *region)
{
    m_region = region;
    const TRtfRegion *item = region ? region->GetCurrentItem() : nullptr;
    if (!item)
        return;
    // Only an RTF item with its info has an alignment to take over; for others the editor keeps
    // the one it has.
    if (item->GetRtfType() == rtRtf && item->RtfInfo())
        edtRegionText->SetVertAlignment(static_cast<TVertAlignment>(item->RtfInfo()->VertAlignment()));
    ShowVertAlignment();
}

void TDlgRtfEditor::LoadRtfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray rtf = file.readAll();
    // A file that cannot be opened or fully read leaves the editor's present text untouched.
    if (file.error() != QFileDevice::NoError)
        return;
    // The earlier state is put back at the end, since this runs both before the first show, with
    // events off, and after a conversion, when they may be on.
    const bool wasEnabled = m_formats->EventsEnabled();
    m_formats->SetEventsEnabled(false);
    TRtfReader::Read(rtf, edtRegionText->Document());
    // In modes other than 2 the whole text turns red. Only the foreground is merged, so fonts and
    // sizes stay. The colour mode must therefore be set before a file is loaded.
    if (m_colorMode != 2) {
        QTextCursor all(edtRegionText->document());
        all.select(QTextCursor::Document);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        all.mergeCharFormat(red);
    }
    // A fresh cursor stands at the start of the document; setting it also drops any selection.
    QTextCursor caret(edtRegionText->document());
    edtRegionText->setTextCursor(caret);
    m_formats->SetEventsEnabled(wasEnabled);
}

void TDlgRtfEditor::SetColorMode(int mode)
{
    if (mode == m_colorMode)
        return;
    m_colorMode = mode;
    m_formats->cmbFontColor->SetColorMode(static_cast<quint8>(mode));
}

void TDlgRtfEditor::SetColorGrayed(int greyMode)
{
    if (greyMode == m_colorGrayed)
        return;
    m_colorGrayed = greyMode;
    m_formats->cmbFontColor->SetGrayMode(static_cast<TEasyColorGrayed>(greyMode));
}

// The space left beside the region's text: a region 128 wide in an editor 700 wide leaves 572. A
// region as wide as the editor or wider gives 0, and the text then wraps at the editor's width.
int TDlgRtfEditor::RightMargin() const
{
    const int width = RegionTextWidth(m_region);
    const int editor = edtRegionText->width();
    return width > 0 && width < editor ? editor - width : 0;
}

void TDlgRtfEditor::PanelTextResize()
{
    // The document is as wide as the region's text, so lines break where the region breaks
    // them; the rest of the editor stays empty on the right.
    if (RightMargin() > 0) {
        edtRegionText->setLineWrapMode(QTextEdit::FixedPixelWidth);
        const int margin = static_cast<int>(edtRegionText->document()->documentMargin());
        // The wrap width includes the document's margin on both sides: 128 with a margin of 4
        // gives 136, which leaves the text exactly 128.
        edtRegionText->setLineWrapColumnOrWidth(RegionTextWidth(m_region) + 2 * margin);
    } else {
        edtRegionText->setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

bool TDlgRtfEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtRegionText && event->type() == QEvent::Resize)
        PanelTextResize();
    // The event is passed on, so the editor still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void TDlgRtfEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, after a restore for example; running
    // FormShow again then would forget that the text was modified.
    if (!event->spontaneous())
        FormShow();
}

void TDlgRtfEditor::FormShow()
{
    PanelTextResize();
    m_modified = false;
    edtRegionTextSelectionChange();
    // The delay lets the window appear before the conversion starts.
    if (m_newDocument && !m_documentToOpen.isEmpty())
        QTimer::singleShot(50, this, &TDlgRtfEditor::TimerOpenDocTimer);
}

void TDlgRtfEditor::TimerOpenDocTimer()
{
    // Checked again because the dialog may have been closed, or its document saved, during the 50
    // ms.
    if (!isVisible() || !m_newDocument || m_documentToOpen.isEmpty())
        return;
    ShowProgress(true);
    m_word->Start(m_documentToOpen, m_colorMode, RegionTextWidth(m_region));
}

// Override cursors form a stack, so each one set needs exactly one restore. The panel's visibility
// records whether one is due, which makes a repeated call with false harmless.
void TDlgRtfEditor::ShowProgress(bool on)
{
    if (on) {
        PanelProgress->setText(
            Text(QStringLiteral("Messages.Converting"), QStringLiteral("正在转换Word文档，请稍候...")));
        PanelProgress->setGeometry(PanelText->rect().adjusted(60, 60, -60, -60));
        PanelProgress->raise();
        PanelProgress->show();
        // Text typed during the conversion would be replaced by its result, so typing is blocked.
        edtRegionText->setReadOnly(true);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (PanelProgress->isVisible()) {
        PanelProgress->hide();
        edtRegionText->setReadOnly(false);
        QApplication::restoreOverrideCursor();
    }
}

void TDlgRtfEditor::ConversionDone(const TWordToRtfResult &result)
{
    // Comes first, so that a warning below does not appear under a busy cursor.
    ShowProgress(false);
    if (result.Ok()) {
        LoadRtfFile(result.RtfFile);
        QFile::remove(result.RtfFile);
        // Turns the event switch on, without which the edtRegionTextChange call below would return
        // at once.
        edtRegionTextSelectionChange();
        // The converted document is the new item's text: it is laid out and kept as a
        // change of the user's.
        edtRegionTextChange();
    } else {
        const QString def = QStringLiteral("无法转换Word文档：%s");
        const QString why = TTextFormatter::FormatOr(Text(QStringLiteral("Messages.ConvertFail"), def), def,
                                                     {result.Message});
        ShowWarning(this, why, windowTitle());
    }
    // Sent after a failure too, with false, so a listener always learns that the attempt is over.
    Q_EMIT DocumentOpened(result.Ok());
}

QString TDlgRtfEditor::ConvertWordToRtf(const QString &source, const QString &target, int colorMode, QString *why)
{
    TWordToRtfResult result = TWordToRtf::Convert(source, target, colorMode);
    if (why)
        *why = result.Message;
    // The temporary folder would delete itself, and the RTF file in it, along with result; the
    // caller gets the path and has to clear the folder away.
    if (result.Ok() && result.Folder)
        result.Folder->setAutoRemove(false);
    return result.RtfFile;
}

// An existing item gets the alignment in its info at once. A new document has no item yet, so Save
// copies the alignment when it adds one.
void TDlgRtfEditor::SetVertical(TVertAlignment value)
{
    if (!EventsEnabled())
        return;
    edtRegionText->SetVertAlignment(value);
    if (!m_region)
        return;
    TRtfRegion *item = m_region->GetCurrentItem();
    if (!m_newDocument && item && item->RtfInfo())
        item->RtfInfo()->SetVertAlignment(value);
    edtRegionTextChange();
    m_region->Changed();
}

void TDlgRtfEditor::ToolButtonTopClick() { SetVertical(vaTop); }
void TDlgRtfEditor::ToolButtonVCenterClick() { SetVertical(vaCenter); }
void TDlgRtfEditor::ToolButtonBottomClick() { SetVertical(vaBottom); }

void TDlgRtfEditor::ShowVertAlignment()
{
    const TVertAlignment value = edtRegionText->VertAlignment();
    // A value that is neither bottom nor centre shows as top.
    QToolButton *down = value == vaBottom   ? ToolButtonBottom
                        : value == vaCenter ? ToolButtonVCenter
                                            : ToolButtonTop;
    const QSignalBlocker block(down);
    down->setChecked(true);
}

void TDlgRtfEditor::edtLineSpaceChange()
{
    if (!EventsEnabled())
        return;
    edtRegionText->SetLineSpace(edtLineSpace->Value());
}

void TDlgRtfEditor::edtRegionTextChange()
{
    if (!EventsEnabled())
        return;
    m_modified = true;
    // Saving comes before UpdateContent because it is what adds the item to the region. Later
    // edits of that item are written when the dialog closes, as m_modified stays set.
    if (m_newDocument)
        Save();
    if (m_region) {
        TPictureSource source;
        source.RtfText = edtRegionText->GetRTF();
        m_region->UpdateContent(source);
    }
}

// Shows the caret's formats in the controls. The switch is off while they are set, or
// edtLineSpaceChange would write the value straight back into the text. It ends switched on
// whatever it was before, which also ends the quiet phase of the setup.
void TDlgRtfEditor::edtRegionTextSelectionChange()
{
    m_formats->SyncFromSelection();
    m_formats->SetEventsEnabled(false);
    ShowVertAlignment();
    edtLineSpace->SetValue(edtRegionText->GetLineSpace());
    m_formats->SetEventsEnabled(true);
}

void TDlgRtfEditor::done(int result)
{
    // Must run while the window is still visible: ShowProgress restores the cursor only if its
    // panel can be seen.
    FormClose();
    QDialog::done(result);
}

void TDlgRtfEditor::FormClose()
{
    if (m_word->Running()) {
        m_word->Abandon();
        ShowProgress(false);
    }
    Save();
}

bool TDlgRtfEditor::WriteRtf(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(edtRegionText->GetRTF().toLatin1()) >= 0 && file.commit())
        return true;
    const QString def = QStringLiteral("无法保存文件“%s”：%s");
    const QString why = TTextFormatter::FormatOr(Text(QStringLiteral("Messages.SaveFail"), def), def,
                                                 {fileName, file.errorString()});
    ShowWarning(this, why, windowTitle());
    return false;
}

void TDlgRtfEditor::Save()
{
    if (!m_region)
        return;
    const bool wasNew = m_newDocument;
    if (wasNew) {
        // A new document that was not touched or holds only blanks leaves neither a file nor an
        // item behind.
        if (!m_modified || TLanguageHandler::TrimText(edtRegionText->toPlainText()).isEmpty())
            return;
        const QString fileName = TSystemConfigHandler::NewRtfFileName();
        // The file has to exist before an item refers to it. On failure the document stays new, so
        // the next change or the closing tries again.
        if (!WriteRtf(fileName))
            return;
        m_region->AddItem(rtRtf, QFileInfo(fileName).fileName(), false, true);
    } else if (m_modified) {
        const TRtfRegion *item = m_region->GetCurrentItem();
        // A failed write ends here with m_modified still set and no OnSaved signal.
        if (item && !WriteRtf(item->GetFullFileName()))
            return;
    }
    // Read again, since AddItem may have run meanwhile. An unmodified item also gets this far: no
    // file is written, but its alignment is stored and OnSaved is sent.
    TRtfRegion *item = m_region->GetCurrentItem();
    if (!item)
        return;
    if (TRtfInfo *info = item->RtfInfo())
        info->SetVertAlignment(edtRegionText->VertAlignment());
    m_newDocument = false;
    // wasNew carries the earlier state, because m_newDocument has just been cleared.
    Q_EMIT OnSaved(item->GetFullFileName(), wasNew);
}
