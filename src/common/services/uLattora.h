#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Access to the table editor that edits and renders the table items of picture regions.
// The editor is part of the program (linked in, not loaded): the highest layer that has it
// installs it at start (the render layer one that only renders, the interface layer one
// that also edits). The editor hands each rendering back through one callback, which goes
// to the handler its caller stored right before. Interface thread only.
class TLattora
{
public:
    // A rendered table (the handler owns the copy) and the part to keep from (Left, Top);
    // the last two values are not used.
    using TBitmapHandler = std::function<void(const QImage &bitmap, int left, int top, int, int)>;

    struct TRequest
    {
        QString GridFile;         // the table item's file
        QString LanguageFile;     // the language file in use
        int ColorMode = 2;        // 0 single, 1 double, 2 full colour
        QList<QStringList> Cells; // rows of Columns cells, empty when there are none
        int Rows = 0;
        int Columns = 0;
        bool Edit = false; // the operator edits the table; else it is only rendered
        // The region the rendering is for: it is cut to the region's width and must fit
        // in pages of its size. Empty: the whole table.
        QSize Region;
    };
    // The editor: above 0 on success. It renders through Callback.
    using TEditor = std::function<int(const TRequest &request, const TBitmapHandler &callback)>;

    // Installs (or with an empty editor removes) the table editor; clears the handler.
    static void Start(TEditor editor);
    static bool IsLoaded();
    static TEditor Editor();
    static void SetCallback(TBitmapHandler handler);
    // Reads the cell file when it is given (tab-separated lines, its encoding told by a
    // byte-order mark, else UTF-8 when it is valid UTF-8, else GBK) and calls the editor.
    // False without an editor or when the editor reports failure. Read errors of the cell
    // file raise TTextException.
    static bool ShowDlg(const QString &gridFile, const QString &languageFile, const QString &cellFile, bool edit,
                        int colorMode, QSize region = {});
    // Pieces of Text between Separator; a separator at the end adds no empty piece,
    // separators side by side add empty ones.
    static void SplitString(const QString &text, QStringList &list, const QString &separator, bool trim);
    // The rows of a cell file: the first line fixes the column count (its number of
    // fields); every line is a row of that many cells.
    static QList<QStringList> ReadCellFile(const QString &fileName, int &columns);
    static QString DecodeText(const QByteArray &bytes);
};
