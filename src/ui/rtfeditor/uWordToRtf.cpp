/*
 * Converts a Word document to RTF, either at once in the caller's thread or on a pool thread.
 * Start runs Convert in the pool and queues the result to the application object's thread, where
 * Finished is emitted. A generation number, touched only outside the worker's own code, decides
 * whether a result is still wanted.
 */
#include "uWordToRtf.h"

#include "config/uSystemConfigHandler.h"
#include "office/uOfficeImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>

TWordToRtf::TWordToRtf(QObject *parent) : QObject(parent) {}

TWordToRtf::~TWordToRtf() = default;

TWordToRtfResult TWordToRtf::Convert(const QString &source, const QString &target, int colorMode, int textWidth)
{
    TWordToRtfResult result;
    QString file = target;
    if (file.isEmpty()) {
        const QString temp = TSystemConfigHandler::GetTempFolder();
        QDir().mkpath(temp);
        // The result shares ownership of the folder, so the RTF file lasts as long as some copy of
        // the result does.
        result.Folder = std::make_shared<QTemporaryDir>(temp + QStringLiteral("word-XXXXXX"));
        if (!result.Folder->isValid()) {
            result.Message = result.Folder->errorString();
            return result;
        }
        file = result.Folder->filePath(QStringLiteral("converted.rtf"));
    }
    const TOfficeResult made = TOfficeImport::Instance().ConvertWordToRtf(source, file, colorMode != 2, textWidth);
    // Success needs both a good report and a file that is really there.
    if (made.Ok() && QFile::exists(file))
        result.RtfFile = file;
    else
        result.Message = made.Message;
    return result;
}

void TWordToRtf::Start(const QString &source, int colorMode, int textWidth)
{
    const quint64 generation = ++m_generation;
    m_running = true;
    // The object may be destroyed while the worker runs; the guarded pointer then reads as null in
    // the queued call.
    const QPointer<TWordToRtf> self(this);
    QThreadPool::globalInstance()->start([self, generation, source, colorMode, textWidth] {
        TWordToRtfResult result = Convert(source, {}, colorMode, textWidth);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        // Back on the interface thread, where the object is looked at; a result nobody waits
        // for any more is dropped, and its folder with it.
        QMetaObject::invokeMethod(
            app, [self, generation, result] {
                if (!self || generation != self->m_generation)
                    return;
                self->m_running = false;
                Q_EMIT self->Finished(result);
            },
            Qt::QueuedConnection);
    });
}

void TWordToRtf::Abandon()
{
    // The worker is not stopped, only outdated: a run started as generation 1 finds 2 here and its
    // result is dropped.
    ++m_generation;
    m_running = false;
}
