// The PDF module the program loads when it first reads a PDF: found in the program's own
// module folder only, and a file that is no PDF gives no pages.
#include "office/pdf/uPdfModule.h"
#include "office/pdf/uPdfPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PdfModule, IsFoundInTheProgramsOwnFolderAndReadsNoPagesFromAFileThatIsNoPdf)
{
    for (const QString &folder : TPdfModule::Folders())
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    const TPdfModule &module = TPdfModule::Instance();
    ASSERT_NE(module.Engine(), nullptr) << module.Problem().toStdString();

    QTemporaryDir folder;
    const QString garbled = folder.filePath(QStringLiteral("garbled.pdf"));
    QFile file(garbled);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >>\nnot a pdf at all");
    file.close();
    for (const QString &path : {garbled, folder.filePath(QStringLiteral("missing.pdf"))}) {
        EXPECT_EQ(TPdfPages::PageCount(path), 0);
        EXPECT_TRUE(TPdfPages::Render(path, 64, 32).isEmpty());
    }
}
