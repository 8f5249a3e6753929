/*
 * Keeps one installed table editor and one bitmap handler in a shared state behind a mutex, and
 * runs the editor on request. Start installs an editor and drops the handler, so SetCallback has
 * to come after Start and before the ShowDlg run whose bitmaps it should receive. ShowDlg builds
 * the request, taking its cells from ReadCellFile, which uses DecodeText for the encoding and
 * SplitString for the fields. The editor gets Forward as its callback, and Forward looks up the
 * stored handler for each bitmap.
 */
#include "services/uLattora.h"

#include "services/uTableTexts.h"
#include "uAnsiText.h"
#include "uTextException.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <mutex>

namespace {

struct TState
{
    std::mutex Lock;
    TLattora::TEditor Editor;
    TLattora::TBitmapHandler Handler;
};

TState &State()
{
    static TState state;
    return state;
}

// What the editor calls: passed on, values unchanged, to the stored handler, if any.
void Forward(const QImage &bitmap, int left, int top, int a, int b)
{
    // Called on a copy after the lock is released: the mutex is not recursive, so a handler that
    // calls SetCallback or Start would otherwise lock it twice.
    TLattora::TBitmapHandler handler;
    {
        std::lock_guard guard(State().Lock);
        handler = State().Handler;
    }
    if (handler)
        handler(bitmap, left, top, a, b);
}

} // namespace

void TLattora::Start(TEditor editor)
{
    std::lock_guard guard(State().Lock);
    State().Editor = std::move(editor);
    State().Handler = nullptr;
}

TLattora::TEditor TLattora::Editor()
{
    std::lock_guard guard(State().Lock);
    return State().Editor;
}

bool TLattora::IsLoaded()
{
    std::lock_guard guard(State().Lock);
    return static_cast<bool>(State().Editor);
}

void TLattora::SetCallback(TBitmapHandler handler)
{
    std::lock_guard guard(State().Lock);
    State().Handler = std::move(handler);
}

void TLattora::SplitString(const QString &text, QStringList &list, const QString &separator, bool trim)
{
    list.clear();
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            list << (trim ? text.trimmed() : text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        const QString piece = text.mid(start, at - start);
        list << (trim ? piece.trimmed() : piece);
        start = at + separator.size();
    }
    // The empty test comes after trimming, so with trim a last piece of blanks is dropped too,
    // while blank pieces before it stay as empty ones.
    const QString rest = trim ? text.mid(start).trimmed() : text.mid(start);
    if (!rest.isEmpty())
        list << rest;
}

QString TLattora::DecodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call, so such bytes also go to AnsiText.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? AnsiText::Decode(bytes) : text;
}

QList<QStringList> TLattora::ReadCellFile(const QString &fileName, int &columns)
{
    columns = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TTextException(TableTexts::CellFileUnreadable.Text({fileName, file.errorString()}));
    QString text = DecodeText(file.readAll());
    // Pairs go first; replacing single carriage returns before them would turn each pair into two
    // breaks and add blank rows.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line break at the end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    if (lines.isEmpty())
        return rows;
    QStringList first;
    SplitString(lines.first(), first, QStringLiteral("\t"), false);
    columns = static_cast<int>(first.size());
    if (columns == 0)
        return rows;
    for (const QString &line : lines) {
        QStringList pieces;
        SplitString(line, pieces, QStringLiteral("\t"), false);
        QStringList row;
        // With 2 columns, a line of one field gets an empty second cell, and a third field is
        // dropped.
        for (int j = 0; j < columns; ++j)
            row << (j < pieces.size() ? pieces[j] : QString());
        rows << row;
    }
    return rows;
}

bool TLattora::ShowDlg(const QString &gridFile, const QString &languageFile, const QString &cellFile, bool edit,
                       int colorMode, QSize region)
{
    TEditor editor;
    {
        std::lock_guard guard(State().Lock);
        editor = State().Editor;
    }
    if (!editor)
        return false;
    TRequest request;
    request.GridFile = gridFile;
    request.LanguageFile = languageFile;
    request.ColorMode = colorMode;
    request.Edit = edit;
    request.Region = region;
    if (!cellFile.isEmpty() && QFileInfo::exists(cellFile)) {
        int columns = 0;
        QList<QStringList> rows = ReadCellFile(cellFile, columns);
        if (columns > 0) {
            request.Cells = std::move(rows);
            // Counted from request.Cells because rows has just been moved from.
            request.Rows = static_cast<int>(request.Cells.size());
            request.Columns = columns;
        }
    }
    return editor(request, Forward) > 0;
}
