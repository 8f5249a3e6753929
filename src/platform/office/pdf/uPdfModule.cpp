/*
 * Looks for the PDF module in a short list of folders, loads it and checks its function table
 * before accepting it. The constructor does all the work and Instance() runs it once, so a failed
 * search is not repeated during the run. The engine pointer then stays null and the problem text
 * keeps the last reason found.
 */
#include "office/pdf/uPdfModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <dlfcn.h>

const QString TPdfModule::FileName = QStringLiteral("libpavix_pdf.so");

const TPdfModule &TPdfModule::Instance()
{
    // Made once on first use; a static local is thread-safe to make.
    static const TPdfModule module;
    return module;
}

QStringList TPdfModule::Folders()
{
    QStringList folders;
    // applicationDirPath() needs an application object; without one only the build folder is
    // searched.
    if (QCoreApplication::instance())
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../")
                                   + QStringLiteral(PAVIX_MODULE_SUBDIR));
    folders << QStringLiteral(PAVIX_MODULE_BUILD_DIR);
    return folders;
}

TPdfModule::TPdfModule()
{
    m_problem = QStringLiteral("%1 is not installed").arg(FileName);
    for (const QString &folder : Folders()) {
        // A relative folder would depend on the current working directory.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir(folder).absoluteFilePath(FileName);
        if (!QFileInfo(path).isFile())
            continue;
        // A path with a slash is never looked up in the search path.
        void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            m_problem = QString::fromLocal8Bit(::dlerror());
            continue;
        }
        const auto entry = reinterpret_cast<TPdfEngineEntry>(::dlsym(handle, PdfEngineEntry));
        const TPdfEngine *engine = entry ? entry() : nullptr;
        // The version is compared before the function pointers are read, since a table of another
        // version may be laid out differently.
        if (engine && engine->version == PdfEngineVersion && engine->render && engine->pageCount) {
            m_engine = engine; // kept loaded for the whole run
            m_path = path;
            return;
        }
        m_problem = QStringLiteral("%1 is of another version").arg(path);
        ::dlclose(handle);
    }
    qWarning("PDF files cannot be read: %s", qUtf8Printable(m_problem));
}
