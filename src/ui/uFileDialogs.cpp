/*
 * Turns a file request into an answer, either through a Qt dialog or from a queue of prepared
 * replies. Both kinds return an empty string for no choice, so callers handle them alike. The
 * scripted kind keeps its queue and its record of requests under one lock.
 */
#include "uFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

namespace {

// Qt sizes the detail columns for English samples ("mp3Folder", "10/29/81 02:02PM"): a
// Chinese date or a longer kind would be cut. The name takes what the others leave.
void FitDetailColumns(QFileDialog &dialog)
{
    // The view is looked up by the object name Qt gives it; a dialog without such a child keeps
    // its columns as they are.
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView *header = tree->header();
    // Otherwise the last column would stretch too and compete with the name for the spare width.
    // The minimum below keeps the name readable in a narrow dialog.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(QStringLiteral("wwwwww")));
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

} // namespace

QString QtFileFilter(const QString &description, const QString &patterns)
{
    QStringList both;
    for (const QString &pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The duplicate test matters for patterns without letters: "*.001" is the same in both
        // cases and is listed once. Likewise "*.BMP;*.bmp" gives just "*.bmp *.BMP".
        for (const QString &cased : {pattern.toLower(), pattern.toUpper()})
            if (!both.contains(cased))
                both << cased;
    }
    return description + QStringLiteral(" (") + both.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString TQtFileDialogs::Ask(QWidget *owner, const TFileDialogRequest &request)
{
    QFileDialog dialog(owner, request.Title, request.Folder, request.Filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    FitDetailColumns(dialog);
    if (request.Kind == TFileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.DefaultSuffix);
        if (!request.ProposedName.isEmpty())
            dialog.selectFile(request.ProposedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling and accepting without a file both give the empty answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

TScriptedFileDialogs::TScriptedFileDialogs(std::vector<QString> answers)
    : m_answers(answers.begin(), answers.end())
{
}

QString TScriptedFileDialogs::Ask(QWidget *, const TFileDialogRequest &request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Recorded before the queue is tested, so a request that finds no answer left is kept as well.
    m_requests.push_back(request);
    if (m_answers.empty())
        return {};
    QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void TScriptedFileDialogs::Push(const QString &answer)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_answers.push_back(answer);
}

std::vector<TFileDialogRequest> TScriptedFileDialogs::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A copy made under the lock, which the caller can read while further requests arrive.
    return m_requests;
}
