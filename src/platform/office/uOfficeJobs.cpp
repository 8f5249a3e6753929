#include "uOfficeJobs.h"

#include "office/formats/uActiveSheet.h"
#include "office/formats/uDocxEditor.h"
#include "office/formats/uHtmlStyleBackgrounds.h"
#include "office/formats/uOfficeFileKind.h"
#include "uOfficeFiles.h"
#include "office/pdf/uPdfPages.h"
#include "office/uOfficeTexts.h"
#include "office/formats/uRemoteLinks.h"
#include "office/formats/uSheetText.h"
#include "office/formats/uXmlRewrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

TOfficeSource TOfficeSource::Of(const QString &fileName)
{
    TOfficeSource source;
    const QFileInfo info(fileName);
    source.Path = info.absoluteFilePath();
    if (info.isFile()) {
        source.ModifiedMs = info.lastModified().toMSecsSinceEpoch();
        source.Size = info.size();
    }
    return source;
}

QString TOfficeSource::Key() const
{
    return Path + QLatin1Char('\n') + QString::number(ModifiedMs) + QLatin1Char('\n') + QString::number(Size);
}

TOfficeIntermediates::TOfficeIntermediates(const QString &workFolder)
    : m_folder((workFolder.isEmpty() ? QDir::tempPath() : workFolder) + QStringLiteral("/office-cache-XXXXXX"))
{
}

QString TOfficeIntermediates::Find(const QString &key, TOfficeResult &failure) const
{
    std::lock_guard guard(m_lock);
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return {};
    failure = it->Result;
    return it->File;
}

void TOfficeIntermediates::Keep(const QString &key, const QString &madeFile, const TOfficeResult &result)
{
    std::lock_guard guard(m_lock);
    TEntry entry{QString(), result, ++m_age};
    if (result.Ok() && m_folder.isValid()) {
        entry.File = m_folder.filePath(QString::number(++m_next) + QLatin1Char('.') + QFileInfo(madeFile).suffix());
        QFile::remove(entry.File);
        if (!QFile::rename(madeFile, entry.File) && !QFile::copy(madeFile, entry.File))
            return;
    }
    m_entries.insert(key, entry);
    while (m_entries.size() > MaxKept) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->Age < oldest->Age)
                oldest = it;
        if (!oldest->File.isEmpty())
            QFile::remove(oldest->File);
        m_entries.erase(oldest);
    }
}

namespace {

// The extension the copy of a document keeps, so the office program knows its type by
// name as well as by content; anything unusual becomes "bin".
QString SafeSuffix(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(path).suffix().toLower();
    return plain.match(suffix).hasMatch() ? suffix : QStringLiteral("bin");
}

// Replaces Target by the file at Made.
bool ReplaceWith(const QString &made, const QString &target)
{
    QFile::remove(target);
    return QFile::rename(made, target) || QFile::copy(made, target);
}

// What a workbook's sheet text becomes: UTF-16 with a byte order mark and CRLF line ends,
// as the cell files of tables are read.
QByteArray UnicodeText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// A web page's copy with the backgrounds its style sheets give elements written on them;
// false when the copy could not be rewritten.
bool CarryStyleBackgrounds(const QString &copy)
{
    const QByteArray page = TOfficeFiles::Read(copy);
    const QByteArray carried = THtmlStyleBackgrounds::Carried(page);
    return carried == page || TOfficeFiles::Write(copy, carried);
}

// Why a conversion failed, in words the user reads after the document's name.
QString ReasonText(TOfficeReason reason)
{
    switch (reason) {
    case TOfficeReason::SourceUnreadable:
        return OfficeTexts::SourceUnreadable.Text();
    case TOfficeReason::WorkFiles:
        return OfficeTexts::WorkFiles.Text();
    case TOfficeReason::TargetUnwritable:
        return OfficeTexts::TargetUnwritable.Text();
    case TOfficeReason::NoPdfReader:
        return OfficeTexts::NoPdfReader.Text();
    default:
        // What the office program said is in its own language, and for the log.
        return OfficeTexts::Unreadable.Text();
    }
}

// What a file of that extension should be, in words the user reads after the reason.
QString ExpectedKindText(TOfficeFileKind::TExpected expected, const QString &suffix)
{
    using TExpected = TOfficeFileKind::TExpected;
    switch (expected) {
    case TExpected::WordPackage: return OfficeTexts::KindPackage.Text({suffix, QStringLiteral("Word")});
    case TExpected::ExcelPackage: return OfficeTexts::KindPackage.Text({suffix, QStringLiteral("Excel")});
    case TExpected::SlidePackage: return OfficeTexts::KindPackage.Text({suffix, QStringLiteral("PowerPoint")});
    case TExpected::OpenDocument: return OfficeTexts::KindPackage.Text({suffix, QStringLiteral("OpenDocument")});
    case TExpected::FlatDocument: return OfficeTexts::KindFlat.Text({suffix});
    case TExpected::Compound: return OfficeTexts::KindCompound.Text({suffix});
    case TExpected::Rtf: return OfficeTexts::KindRtf.Text({suffix});
    case TExpected::WebPage: return OfficeTexts::KindWebPage.Text({suffix});
    case TExpected::WebArchive: return OfficeTexts::KindWebArchive.Text({suffix});
    case TExpected::Anything: break;
    }
    return {};
}

} // namespace

TOfficeResult TOfficeJobs::CheckKind(const QString &fileName)
{
    // A file that cannot be read is told as such, not as one of another kind.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Explain(TOfficeResult::Error(TOfficeStatus::Failed, {}, TOfficeReason::SourceUnreadable), fileName, 0);
    file.close();
    const TOfficeFileKind::TExpected expected = TOfficeFileKind::ExpectedOf(fileName);
    if (TOfficeFileKind::Fits(fileName, expected))
        return TOfficeResult::Success();
    const QString suffix = QFileInfo(fileName).suffix();
    const QString why = OfficeTexts::NotAsNamed.Text({ExpectedKindText(expected, suffix)});
    return TOfficeResult::Error(TOfficeStatus::Failed, OfficeTexts::Failed.Text({QFileInfo(fileName).fileName(), why}),
                                TOfficeReason::Unreadable);
}

TOfficeResult TOfficeJobs::Explain(const TOfficeResult &step, const QString &fileName, qint64 limitMs)
{
    if (step.Ok())
        return step;
    const QString name = QFileInfo(fileName).fileName();
    QString text;
    switch (step.Status) {
    case TOfficeStatus::NotInstalled:
        text = TOfficeImport::UnavailableMessage();
        break;
    case TOfficeStatus::TimedOut:
        text = OfficeTexts::TimedOut.Text({name, (limitMs + 999) / 1000});
        break;
    case TOfficeStatus::Cancelled:
        text = OfficeTexts::Cancelled.Text({name});
        break;
    case TOfficeStatus::Refused:
        text = OfficeTexts::NoNetworkFence.Text({name});
        break;
    case TOfficeStatus::Stalled:
        text = OfficeTexts::Stalled.Text({name});
        break;
    default:
        if (step.Reason == TOfficeReason::Missing)
            text = OfficeTexts::Missing.Text({fileName});
        else if (step.Reason == TOfficeReason::BadRegion)
            text = OfficeTexts::BadRegion.Text();
        else
            text = OfficeTexts::Failed.Text({name, ReasonText(step.Reason)});
        break;
    }
    if (step.Restarted && step.Status != TOfficeStatus::Stalled)
        text += OfficeTexts::Restarted.Text();
    TOfficeResult explained = TOfficeResult::Error(step.Status, text, step.Reason);
    explained.Restarted = step.Restarted;
    return explained;
}

void TOfficeJobs::Log(const TOfficeResult &step, const QString &fileName)
{
    if (step.Status == TOfficeStatus::Failed)
        qWarning("Office conversion of %s failed: %s", qUtf8Printable(fileName),
                 qUtf8Printable(step.Message.isEmpty() ? QStringLiteral("no output") : step.Message.simplified()));
}

TOfficeResult TOfficeJobs::Convert(QTemporaryDir &job, const QString &name, const QByteArray &content,
                                   const QString &format, const TOfficeCancel &cancel, QString &output)
{
    const QString input = job.filePath(name);
    // What the office program wrote from a document may still name what the document
    // linked to.
    // (A Word document of Word's own format comes rewritten part by part.)
    QByteArray safe = content;
    const bool cleaned = name.endsWith(QLatin1String(".docx")) || XmlRewrite::Rewrite(safe, &TRemoteLinks::FromXmlElement);
    if (!TOfficeFiles::Write(input, safe))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("cannot write %1").arg(input), TOfficeReason::WorkFiles);
    TOfficeRun run{input, job.path(), format, {}};
    run.NeedsFence = !cleaned;
    return m_converter.Run(run, cancel, output);
}

TOfficeResult TOfficeJobs::Flat(const TOfficeSource &source, bool spreadsheet, const TOfficeCancel &cancel,
                                QByteArray &flat)
{
    const QString key = source.Key() + (spreadsheet ? QStringLiteral("\nsheet") : QStringLiteral("\ntext"));
    TOfficeResult kept;
    const QString file = m_intermediates.Find(key, kept);
    // A document the office program could not read is not given to it again until it
    // changes.
    if (!kept.Ok())
        return kept;
    if (!file.isEmpty()) {
        flat = TOfficeFiles::Read(file);
        if (!flat.isEmpty())
            return kept;
    }
    QTemporaryDir job(m_intermediates.Folder() + QStringLiteral("/job-XXXXXX"));
    if (!job.isValid())
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("no work folder"), TOfficeReason::WorkFiles);
    // The office program reads a copy with a plain name: nothing it does (lock files,
    // backups) lands beside the user's document, and no name is taken for an option. The
    // copy refers to nothing outside itself, or is of a kind only the fence keeps off the
    // network (binary Office files and their templates, RTF).
    const QString copy = job.filePath(QStringLiteral("document.") + SafeSuffix(source.Path));
    const TRemoteLinks::TCopy made = TRemoteLinks::SafeCopy(source.Path, copy);
    if (made == TRemoteLinks::TCopy::Failed)
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("cannot read the document"),
                                    TOfficeReason::SourceUnreadable);
    const bool webPage = OfficeDocumentKindOf(source.Path) == TOfficeDocumentKind::WebPage;
    // The flat copy keeps a page's shading only where the elements carry it themselves.
    if (!spreadsheet && webPage && !CarryStyleBackgrounds(copy))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("cannot write %1").arg(copy), TOfficeReason::WorkFiles);
    // The flat copy goes to a folder of its own: a flat source would have it written over
    // itself, which the office program refuses.
    const QString flatFolder = job.filePath(QStringLiteral("flat"));
    if (!QDir().mkpath(flatFolder))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("no work folder"), TOfficeReason::WorkFiles);
    TOfficeRun run{copy, flatFolder, spreadsheet ? QStringLiteral("fods") : QStringLiteral("fodt"), {}};
    run.NeedsFence = made != TRemoteLinks::TCopy::Cleaned;
    if (!spreadsheet && webPage)
        run.InputFilter = QStringLiteral("HTML (StarWriter)");
    QString output;
    TOfficeResult result = m_converter.Run(run, cancel, output);
    if (result.Ok()) {
        flat = TOfficeFiles::Read(output);
        if (flat.isEmpty())
            return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("empty flat copy"), TOfficeReason::Unreadable);
        m_intermediates.Keep(key, output, result);
    } else if (result.Status == TOfficeStatus::Failed || result.Status == TOfficeStatus::TimedOut) {
        m_intermediates.Keep(key, {}, result);
    }
    return result;
}

// The PDF pages of a laid-out document at the region size: every page of a Word document,
// a web page or a sheet.
TOfficePages TOfficeJobs::RenderPdf(const QString &pdf, TOfficeDocumentKind kind, int width, int height)
{
    const bool excel = kind == TOfficeDocumentKind::Excel;
    TOfficePages pages;
    pages.Pages = TPdfPages::Render(pdf, width, height);
    // An empty sheet still shows as one (blank) page.
    if (pages.Pages.isEmpty() && excel)
        pages.Pages << TPdfPages::WhitePage(width, height);
    if (pages.Pages.isEmpty())
        pages.Result = TPdfPages::Available()
                           ? TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("no pages in the PDF"),
                                                  TOfficeReason::Unreadable)
                           : TOfficeResult::Error(TOfficeStatus::Failed, TPdfPages::Problem(), TOfficeReason::NoPdfReader);
    return pages;
}

TOfficePages TOfficeJobs::MakePages(const TOfficeSource &source, int width, int height, const TOfficeCancel &cancel)
{
    const TOfficeDocumentKind kind = OfficeDocumentKindOf(source.Path);
    const TFlatOdfEditor::TPageGeometry page = TOfficeImport::WordPageFor(width, height);
    // A Word document of Word's own format takes its page size in place: one office run.
    if (kind == TOfficeDocumentKind::Word && SafeSuffix(source.Path) == QLatin1String("docx")) {
        const QByteArray docx = TDocxEditor::WithPageSize(source.Path, page);
        if (!docx.isEmpty()) {
            QTemporaryDir job(m_intermediates.Folder() + QStringLiteral("/job-XXXXXX"));
            QString pdf;
            const TOfficeResult result = Convert(job, QStringLiteral("layout.docx"), docx, QStringLiteral("pdf"), cancel, pdf);
            if (result.Ok())
                return RenderPdf(pdf, kind, width, height);
            // Stopped or cancelled is final; a refusal may still read the long way.
            if (result.Status != TOfficeStatus::Failed)
                return {result, {}};
        }
    }
    const bool excel = kind == TOfficeDocumentKind::Excel;
    QByteArray flat;
    TOfficeResult result = Flat(source, excel, cancel, flat);
    if (!result.Ok())
        return {result, {}};
    bool edited = false;
    if (excel)
        edited = TFlatOdfEditor::SetSheetPage(flat, page, TActiveSheet::Of(source.Path).In(flat)) >= 0;
    else
        // A web page is laid out as a Word document is, on pages of the region's shape at
        // the same scale: shrunk to one page its lines could not be read, and one tall
        // page would lose what falls below the region.
        edited = TFlatOdfEditor::SetTextPages(flat, page);
    if (!edited)
        return {TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("damaged flat document"), TOfficeReason::Unreadable),
                {}};
    QTemporaryDir job(m_intermediates.Folder() + QStringLiteral("/job-XXXXXX"));
    QString pdf;
    result = Convert(job, excel ? QStringLiteral("layout.fods") : QStringLiteral("layout.fodt"), flat,
                     QStringLiteral("pdf"), cancel, pdf);
    if (!result.Ok())
        return {result, {}};
    return RenderPdf(pdf, kind, width, height);
}

TOfficeResult TOfficeJobs::MakeText(const TOfficeSource &source, const QString &target, const TOfficeCancel &cancel)
{
    QByteArray flat;
    TOfficeResult result = Flat(source, true, cancel, flat);
    if (!result.Ok())
        return result;
    int sheet = TActiveSheet::Of(source.Path).In(flat);
    if (sheet < 0)
        sheet = qMax(0, TFlatOdfEditor::ActiveSheetOf(flat));
    const TFlatOdfEditor::TRange used = TFlatOdfEditor::UsedRange(flat, sheet);
    // Tab separated, UTF-8, cells as they are shown, the one sheet (counted from 1).
    const QString format = QStringLiteral("txt:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,true,false,false,")
                           + QString::number(sheet + 1);
    QTemporaryDir job(m_intermediates.Folder() + QStringLiteral("/job-XXXXXX"));
    QString output;
    result = Convert(job, QStringLiteral("sheet.fods"), flat, format, cancel, output);
    if (!result.Ok())
        return result;
    const QString made = job.filePath(QStringLiteral("unicode.txt"));
    // The text starts where the sheet's cells do, as the used range of the sheet.
    const QString text = TSheetText::From(QString::fromUtf8(TOfficeFiles::Read(output)), used.IsEmpty() ? 0 : used.FirstRow,
                                          used.IsEmpty() ? 0 : used.FirstColumn);
    if (!TOfficeFiles::Write(made, UnicodeText(text)) || !ReplaceWith(made, target))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("cannot write %1").arg(target),
                                    TOfficeReason::TargetUnwritable);
    return result;
}

TOfficeResult TOfficeJobs::MakeRtf(const TOfficeSource &source, const QString &target, bool redBorders,
                                   const TFlatOdfEditor::TPageGeometry &page, const TOfficeCancel &cancel)
{
    QByteArray flat;
    TOfficeResult result = Flat(source, false, cancel, flat);
    if (!result.Ok())
        return result;
    if ((redBorders && !TFlatOdfEditor::MakeTableBordersRed(flat))
        || (page.WidthPt > 0 && !TFlatOdfEditor::SetTextPages(flat, page)))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("damaged flat document"), TOfficeReason::Unreadable);
    QTemporaryDir job(m_intermediates.Folder() + QStringLiteral("/job-XXXXXX"));
    QString output;
    result = Convert(job, QStringLiteral("document.fodt"), flat, QStringLiteral("rtf"), cancel, output);
    if (result.Ok() && !ReplaceWith(output, target))
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("cannot write %1").arg(target),
                                    TOfficeReason::TargetUnwritable);
    return result;
}
