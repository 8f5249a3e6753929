#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class QWidget;

// What a file dialog is asked: its title, its filter in file-dialog form
// ("Quendra工程文件(*.qdp)"), the folder it starts in and, for saving, the proposed name
// and the extension added to a name typed without one.
struct TFileDialogRequest
{
    enum TKind {
        Open,
        Save
    };
    TKind Kind = Open;
    QString Title;
    QString Filter;
    QString Folder;
    QString ProposedName;
    QString DefaultSuffix;
};

// A file-dialog filter from a description and the patterns "*.BMP;*.JPG": the patterns in
// both letter cases after the description ("desc (*.bmp *.BMP *.jpg *.JPG)"), since
// names match with case here. The dialogs show the description alone.
QString QtFileFilter(const QString &description, const QString &patterns);

// Asks the user for a file name. The editor installs the one that shows real dialogs;
// tests script the answers. An empty answer means the dialog was cancelled.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    virtual QString Ask(QWidget *owner, const TFileDialogRequest &request) = 0;
};

// Real dialogs: the open dialog accepts existing files only, the save dialog asks before
// it replaces a file.
class TQtFileDialogs : public IFileDialogs
{
public:
    QString Ask(QWidget *owner, const TFileDialogRequest &request) override;
};

// Answers from a script, in order, then as if cancelled; keeps every request.
class TScriptedFileDialogs : public IFileDialogs
{
public:
    explicit TScriptedFileDialogs(std::vector<QString> answers = {});
    QString Ask(QWidget *owner, const TFileDialogRequest &request) override;
    void Push(const QString &answer);
    std::vector<TFileDialogRequest> Requests() const;

private:
    mutable std::mutex m_lock;
    std::deque<QString> m_answers;
    std::vector<TFileDialogRequest> m_requests;
};
