#pragma once

#include "uFileFilterConstants.h"
#include "office/convert/uOfficeConverter.h"
#include "uOfficeImport.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

// A document as the caches know it: its path and the state of the file when it was read.
struct TOfficeSource
{
    QString Path;
    qint64 ModifiedMs = 0;
    qint64 Size = -1;

    static TOfficeSource Of(const QString &fileName);
    bool Exists() const { return Size >= 0; }
    QString Key() const;
};

// The flat OpenDocument copies of documents, made by the first conversion step and kept so
// that a document is read by the office program once for all region sizes and uses.
class TOfficeIntermediates
{
public:
    explicit TOfficeIntermediates(const QString &workFolder);
    // The kept copy, or empty; Failure is what the first attempt gave.
    QString Find(const QString &key, TOfficeResult &failure) const;
    void Keep(const QString &key, const QString &madeFile, const TOfficeResult &result);
    QString Folder() const { return m_folder.path(); }

private:
    static constexpr int MaxKept = 16;
    mutable std::mutex m_lock;
    QTemporaryDir m_folder;
    struct TEntry
    {
        QString File;
        TOfficeResult Result;
        quint64 Age = 0;
    };
    QHash<QString, TEntry> m_entries;
    quint64 m_age = 0;
    int m_next = 0;
};

// The work of one conversion, run on the conversion thread.
class TOfficeJobs
{
public:
    TOfficeJobs(IOfficeConverter &converter, TOfficeIntermediates &intermediates, const QString &workFolder)
        : m_converter(converter), m_intermediates(intermediates), m_workFolder(workFolder) {}

    TOfficePages MakePages(const TOfficeSource &source, int width, int height, const TOfficeCancel &cancel);
    TOfficeResult MakeText(const TOfficeSource &source, const QString &target, const TOfficeCancel &cancel);
    // With a Page (its width not 0) the text is laid out on it as on the pages of
    // MakePages: tables wider than the page narrowed to it.
    TOfficeResult MakeRtf(const TOfficeSource &source, const QString &target, bool redBorders,
                          const TFlatOdfEditor::TPageGeometry &page, const TOfficeCancel &cancel);

    // The text the user sees for a step's result, naming the document, in the program's
    // language at the time of the call.
    static TOfficeResult Explain(const TOfficeResult &step, const QString &fileName, qint64 limitMs);
    // A failure, with the text the user sees, when the file's content is not of the kind its
    // name says; success otherwise. Checked before any conversion of a user's document.
    static TOfficeResult CheckKind(const QString &fileName);
    // Puts what the converter said about a failure into the program's output.
    static void Log(const TOfficeResult &step, const QString &fileName);

private:
    static TOfficePages RenderPdf(const QString &pdf, TOfficeDocumentKind kind, int width, int height);
    // The flat copy of the source (text document, or spreadsheet for workbooks).
    TOfficeResult Flat(const TOfficeSource &source, bool spreadsheet, const TOfficeCancel &cancel, QByteArray &flat);
    TOfficeResult Convert(QTemporaryDir &job, const QString &name, const QByteArray &content,
                          const QString &format, const TOfficeCancel &cancel, QString &output);

    IOfficeConverter &m_converter;
    TOfficeIntermediates &m_intermediates;
    QString m_workFolder;
};
