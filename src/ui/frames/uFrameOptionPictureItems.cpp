// The picture frame adds items of every kind and opens an item in the editor of its kind.
#include "uFrameOptionPicture.h"

#include "config/uSystemConfigHandler.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"
#include "picture/PicEditMainForm.h"
#include "picture/uPictureIntake.h"
#include "regions/uPictureRegionInfo.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "services/uLattora.h"
#include "uFileDialogs.h"
#include "uPictureItemOpener.h"
#include "uProjectFiles.h"
#include "uTextException.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <chrono>

namespace {

// The workbook's text lives only while its table is made.
class TTemporaryFile
{
public:
    // Takes over a name and not an open file. The destructor deletes the file however the scope is
    // left, and does no harm if the file was never made. Copying is barred because the first copy
    // to go would delete the file under the other.
    explicit TTemporaryFile(QString name) : m_name(std::move(name)) {}
    ~TTemporaryFile() { QFile::remove(m_name); }
    TTemporaryFile(const TTemporaryFile &) = delete;
    TTemporaryFile &operator=(const TTemporaryFile &) = delete;
    const QString &Name() const { return m_name; }

private:
    QString m_name;
};

QString NewTemporaryTextFile()
{
    // The clock only gives a starting number. If 5000.txt is taken, 5001.txt is tried next, until
    // a name is free. The file itself is not created here.
    auto tick = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
    QString name;
    do
        name = TSystemConfigHandler::GetTempFolder() + QString::number(tick++) + QStringLiteral(".txt");
    while (QFileInfo::exists(name));
    return name;
}

} // namespace

void TFrameOptionPicture::WarnAbout(const QString &key, const QString &def, const QString &fileName)
{
    ShowWarning(this, TTextFormatter::FormatOr(FrameText(key, def), def, {fileName}), BoxCaption());
}

// An empty result covers a missing dialog provider too, and callers leave without a change when
// they get one.
QString TFrameOptionPicture::AskFile(const QString &filterKey, const QString &description, const QString &patterns)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Open;
    request.Filter = QtFileFilter(language ? language->GetMessage(filterKey, description) : description, patterns);
    return m_fileDialogs ? m_fileDialogs->Ask(this, request) : QString();
}

void TFrameOptionPicture::AddLibraryPicture(const QString &itemName)
{
    TPictureRegionInfo *region = PictureRegion();
    // A library picture is stored by its name and not by a path, so neither the file dialog nor
    // StoredName is involved.
    if (!region || !region->AddItem(rtSystem, itemName, true, false))
        return;
    AppendSelected();
}

void TFrameOptionPicture::mnuAddPictureClick()
{
    TPictureRegionInfo *region = PictureRegion();
    if (!region)
        return;
    const QString file = AskFile(QStringLiteral("Comm.FileFilterPicture"),
                                 QStringLiteral("图片文件(*.BMP;*.JPG;*.GIF;*.PNG)"),
                                 QStringLiteral("*.BMP;*.JPG;*.GIF;*.PNG"));
    if (file.isEmpty())
        return;
    // A file no reader takes would only show as an empty region.
    if (!TPictureIntake::OfFile(file).IsPicture()) {
        WarnAbout(QStringLiteral("Messages.WarnPictureUnreadable"), QStringLiteral("无法读取图片文件：%s"), file);
        return;
    }
    // The suffix decides here, whatever its case: a.gif and A.GIF both become GIF items.
    const int kind = QFileInfo(file).suffix().toUpper() == QLatin1String("GIF") ? rtGif : rtPicture;
    // Remembered in canonical form, with links resolved, for the check that OpenWithDesktop makes
    // when the item is double-clicked later.
    m_pickedFiles.insert(QFileInfo(file).canonicalFilePath());
    // The list gets its line only after the region has taken the item, which keeps rows and items
    // in step.
    if (!region->AddItem(kind, ProjectFiles::StoredName(file), true, false))
        return;
    AppendSelected();
    Q_EMIT Changed(this);
}

void TFrameOptionPicture::mnuAddGridClick() { AddGridItem(QString()); }

// Turns the workbook into a text file and lets a new table item import that text.
void TFrameOptionPicture::mnuAddExcelClick()
{
    if (!PictureRegion())
        return;
    const QString workbook = AskFile(QStringLiteral("Comm.FileFilterExcel"), QStringLiteral("Excel文档(*.xls;*.xlsx)"),
                                     QStringLiteral("*.xls;*.xlsx"));
    if (workbook.isEmpty())
        return;
    // Lives until this method returns, so the text is still there while AddGridItem hands its name
    // to the table editor. It is removed after a failed conversion too.
    const TTemporaryFile text(NewTemporaryTextFile());
    if (!m_excelConverter || !m_excelConverter(workbook, text.Name())) {
        WarnAbout(QStringLiteral("Messages.WarnExcelConvertFail"), QStringLiteral("Excel文档无法转换为表格：%s"),
                  workbook);
        return;
    }
    AddGridItem(text.Name());
}

// Adds a table item and opens it in the table editor. An empty importFile means that there is
// nothing to import.
void TFrameOptionPicture::AddGridItem(const QString &importFile)
{
    TPictureRegionInfo *region = PictureRegion();
    if (!region)
        return;
    const QString gridFile = TSystemConfigHandler::NewGridFileName();
    // The item has to exist before the editor opens, because GridBitmapReady saves the rendering
    // under the bitmap name of the region's current item.
    if (!region->AddItem(rtGrid, ProjectFiles::StoredName(gridFile), true, false))
        return;
    AppendSelected();
    Q_EMIT Changed(this);
    ShowTableEditor(gridFile, importFile);
    region->UpdateContent();
}

void TFrameOptionPicture::ShowTableEditor(const QString &gridFile, const QString &importFile)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    // The table editor reports its rendering through this one callback, which is set just for the
    // time of the call.
    TLattora::SetCallback([this](const QImage &bitmap, int left, int top, int, int) { GridBitmapReady(bitmap, left, top); });
    try {
        TLattora::ShowDlg(gridFile, language ? language->CurrentFile() : QString(), importFile, true,
                          EditorColorMode());
    } catch (const TTextException &e) {
        ShowWarning(this, e.Text(), BoxCaption());
    }
    // Reached after a caught TTextException as well. The callback holds this frame's pointer, so
    // it must not stay behind.
    TLattora::SetCallback(nullptr);
}

void TFrameOptionPicture::GridBitmapReady(const QImage &bitmap, int left, int top)
{
    TPictureRegionInfo *region = PictureRegion();
    const QImage kept = TPictureRegionInfo::CropGridBitmap(bitmap, left, top);
    // A rendering that is empty after cropping changes neither the region nor the saved bitmap.
    if (!region || kept.isNull())
        return;
    // The region shows the image straight from memory. The BMP file is written afterwards, and
    // only if a line is selected and the region has a current item.
    region->UpdateContent(TPictureSource{QString(), kept});
    const TRtfRegion *item = region->GetCurrentItem();
    if (m_listBoxFiles->currentRow() >= 0 && item)
        kept.save(item->GetBitmapFileName(), "BMP");
}

// The file name is not needed, as the new line takes its text from the region. For a new item the
// region must already hold it when this runs. A saved change to an existing item just refreshes
// the content.
void TFrameOptionPicture::EditorSaved(const QString &, bool wasNew)
{
    TPictureRegionInfo *region = PictureRegion();
    if (!region)
        return;
    if (wasNew) {
        AppendSelected();
        Q_EMIT Changed(this);
    }
    region->UpdateContent();
}

void TFrameOptionPicture::ListBoxFilesDblClick()
{
    TPictureRegionInfo *region = PictureRegion();
    const int line = m_listBoxFiles->currentRow();
    if (!region || line < 0 || line >= region->Items().Count())
        return;
    // The region may have moved to another item since the line was selected, so the double-clicked
    // one is made current again before it is fetched.
    region->SetCurrentItemIndex(line);
    TRtfRegion *item = region->GetCurrentItem();
    if (!item || item->GetRtfType() == rtSystem)
        return;
    const QString file = item->GetFullFileName();
    if (!QFileInfo(file).isFile()) {
        ShowWarning(this, FrameText(QStringLiteral("Messages.WarnFileNotExists"), QStringLiteral("文件不存在！")),
                    BoxCaption());
        return;
    }
    // RTF texts, pictures and tables have editors of their own. The remaining kinds, GIF
    // animations among them, go to the desktop's program.
    switch (item->GetRtfType()) {
    case rtRtf:
        OpenRtfEditor(*item);
        break;
    case rtPicture:
        OpenPictureEditor(*item);
        break;
    case rtGrid:
        ShowTableEditor(file, QString());
        region->UpdateContent();
        break;
    default:
        OpenWithDesktop(*item);
        break;
    }
}

void TFrameOptionPicture::OpenPictureEditor(TRtfRegion &item)
{
    TPictureRegionInfo *region = PictureRegion();
    TFormPicEdit editor(this);
    // The handler runs while exec is open below, and it ends with the local editor, so it cannot
    // outlive this call.
    editor.SetOnSaved([this](TFormPicEdit &, const QString &fileName) { PictureEdited(fileName); });
    // The pages of the item fill the region inside its border.
    const TLedRect inner = region->GetInnerRect();
    // The casts cut off fractions: a width of 63.9 becomes 63.
    const QRect area(int(inner.X), int(inner.Y), int(inner.Width), int(inner.Height));
    try {
        if (!editor.OpenPicture(item.GetFullFileName(), area, EditorColorMode())) {
            WarnAbout(QStringLiteral("Messages.WarnPictureUnreadable"), QStringLiteral("无法读取图片文件：%s"),
                      item.GetFullFileName());
            return;
        }
    } catch (const TTextException &e) {
        // Larger than the item takes: said as the item's own pages say it.
        ShowWarning(this, e.Text(), BoxCaption());
        return;
    }
    // Reached only when the picture was opened; both failures above return after a warning.
    editor.exec();
}

void TFrameOptionPicture::PictureEdited(const QString &fileName)
{
    TPictureRegionInfo *region = PictureRegion();
    TRtfRegion *item = region ? region->GetCurrentItem() : nullptr;
    if (!item)
        return;
    // The editor may have saved under another name, so the item takes the new one before the
    // region is laid out and the line rewritten. Otherwise both would still use the old file.
    item->SetFileName(ProjectFiles::StoredName(fileName));
    region->Changed();
    region->UpdateContent();
    RewriteLine(region->CurrentItemIndex());
}

void TFrameOptionPicture::OpenWithDesktop(const TRtfRegion &item)
{
    // An empty result means the file was refused. A refusal, a missing opener and a failed start
    // all end in the same warning.
    const QString file = TPictureItemOpener::CheckedFile(item.GetRtfType(), item.GetFullFileName(), m_pickedFiles);
    if (!file.isEmpty() && m_desktopOpener && m_desktopOpener(file))
        return;
    WarnAbout(QStringLiteral("Messages.WarnCannotOpenFile"), QStringLiteral("此文件不能用关联程序打开：%s"),
              item.GetFullFileName());
}

void TFrameOptionPicture::ShowRtfEditor(TDlgRtfEditor &editor)
{
    editor.exec();
    // The region is looked up after the dialog closes and refreshed however it was closed.
    if (TPictureRegionInfo *region = PictureRegion())
        region->UpdateContent();
}

void TFrameOptionPicture::OpenRtfEditor(TRtfRegion &item)
{
    TDlgRtfEditor *editor = TDlgRtfEditor::Global();
    if (!editor)
        return;
    // One editor object serves every call, so the region and the new-document flag are set each
    // time before it is shown. False marks an item that exists already, so EditorSaved should not
    // add a line for it.
    editor->SetRegion(PictureRegion());
    editor->SetNewDocument(false);
    editor->LoadRtfFile(item.GetFullFileName());
    ShowRtfEditor(*editor);
}

void TFrameOptionPicture::NewRtfItem()
{
    TDlgRtfEditor *editor = TDlgRtfEditor::Global();
    if (!editor)
        return;
    editor->SetRegion(PictureRegion());
    editor->SetNewDocument(true);
    // The empty name replaces a document that an earlier mnuAddWordClick may have set.
    editor->SetDocumentToOpen(QString());
    ShowRtfEditor(*editor);
}

// A Word document is opened in the RTF editor as a new document. No line is added here: it comes
// through EditorSaved once the operator saves. Cancelling the file dialog leaves the shared editor
// untouched.
void TFrameOptionPicture::mnuAddWordClick()
{
    TDlgRtfEditor *editor = TDlgRtfEditor::Global();
    if (!editor || !PictureRegion())
        return;
    const QString document = AskFile(QStringLiteral("Comm.FileFilterWord"), QStringLiteral("Word文档(*.doc;*.docx)"),
                                     QStringLiteral("*.doc;*.docx"));
    if (document.isEmpty())
        return;
    editor->SetRegion(PictureRegion());
    editor->SetNewDocument(true);
    editor->SetDocumentToOpen(document);
    ShowRtfEditor(*editor);
}
