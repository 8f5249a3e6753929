/*
 * Answers table requests from TLattora, either by rendering at once or by running load, dialog,
 * save and render in that order. Each stage reports its own TTextException and ends the run with
 * 0; 1 means that the table was saved and its picture handed over.
 */
#include "uTableEditor.h"

#include "grid/uGridFile.h"
#include "table/uGridRenderer.h"
#include "language/uMessageBoxes.h"
#include "uTableEditorDialog.h"
#include "uTextException.h"

#include <QApplication>
#include <QFileInfo>

void TTableEditor::Install() { TLattora::Start(Run); }

int TTableEditor::Run(const TLattora::TRequest &request, const TLattora::TBitmapHandler &callback)
{
    if (!request.Edit)
        return TGridRenderer::RenderRequest(request, callback);
    // Stays empty when there is neither a file nor a positive row and column count; the dialog
    // then starts with its own blank table.
    TGridTable table;
    try {
        if (QFileInfo::exists(request.GridFile))
            table = TGridFile::Load(request.GridFile);
        else if (request.Rows > 0 && request.Columns > 0)
            table = TGridTable::FromTexts(request.Cells);
    } catch (const TTextException &e) {
        ShowError(QApplication::activeWindow(), e.Text(), QStringLiteral("表格编辑"));
        return 0;
    }
    TTableEditorDialog dialog(table, request.ColorMode, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    try {
        TGridFile::Save(dialog.Table(), request.GridFile);
    } catch (const TTextException &e) {
        ShowError(&dialog, e.Text(), QStringLiteral("表格编辑"));
        return 0;
    }
    try {
        callback(TGridRenderer::Render(dialog.Table(), request.ColorMode, request.Region), 0, 0, 0, 0);
    } catch (const TTextException &e) {
        // The table is saved; only its picture is too large for the region.
        ShowError(&dialog, e.Text(), QStringLiteral("表格编辑"));
        return 0;
    }
    return 1;
}
