// What a failed conversion tells the user is in the language the user chose: the office
// program's own words (English, whatever the language) go to the log, never into the text.
#include "language/uLanguageHandler.h"
#include "TestLanguage.h"
#include "office/uOfficeImport.h"
#include "office/uOfficeJobs.h"
#include "office/formats/uZipArchive.h"

#include "office/OfficeFixtures.h"

#include "TestDataPaths.h"
#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace OfficeMessagesTest {

// Names that stay as they are in every language: programs, packages, file kinds, the file.
QString WithoutNames(QString text, const QString &fileName)
{
    text.remove(fileName).remove(QFileInfo(fileName).fileName());
    static const QRegularExpression names(QStringLiteral(
        "libreoffice-(writer|calc)-nogui|libpavix_pdf\\.so|LibreOffice|soffice|Office|Word|Excel|PDF|"
        "OpenDocument|PowerPoint|ZIP|RTF|HTML|MIME|XML|\\{\\\\rtf|\\.[a-z]{2,5}\\b"));
    return text.remove(names);
}

bool HasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

bool HasLatinWord(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(word);
}

void ExpectInLanguage(const QString &message, bool english, const QString &fileName)
{
    const QString rest = WithoutNames(message, fileName);
    if (english)
        EXPECT_FALSE(HasHan(rest)) << message.toStdString();
    else
        EXPECT_FALSE(HasLatinWord(rest)) << message.toStdString();
}

} // namespace OfficeMessagesTest

using namespace OfficeMessagesTest;

TEST(OfficeMessages, EveryFailureIsToldInTheChosenLanguage)
{
    // What the office program and the import's own steps say, for the log only.
    const QString detail = QStringLiteral("Error: source file could not be loaded");
    struct Case
    {
        const char *Name;
        TOfficeStatus Status;
        TOfficeReason Reason;
        bool NamesTheDocument;
    };
    const Case cases[] = {
        {"refused by the office program", TOfficeStatus::Failed, TOfficeReason::Unknown, true},
        {"unreadable output", TOfficeStatus::Failed, TOfficeReason::Unreadable, true},
        {"unreadable document", TOfficeStatus::Failed, TOfficeReason::SourceUnreadable, true},
        {"no working files", TOfficeStatus::Failed, TOfficeReason::WorkFiles, true},
        {"result not saved", TOfficeStatus::Failed, TOfficeReason::TargetUnwritable, true},
        {"no PDF module", TOfficeStatus::Failed, TOfficeReason::NoPdfReader, true},
        {"missing document", TOfficeStatus::Failed, TOfficeReason::Missing, true},
        {"region without size", TOfficeStatus::Failed, TOfficeReason::BadRegion, false},
        {"stopped by the time limit", TOfficeStatus::TimedOut, TOfficeReason::Unknown, true},
        {"no progress, twice", TOfficeStatus::Stalled, TOfficeReason::Unknown, true},
        {"cancelled", TOfficeStatus::Cancelled, TOfficeReason::Unknown, true},
        {"no office program", TOfficeStatus::NotInstalled, TOfficeReason::Unknown, false},
    };
    const QString document = QStringLiteral("/home/user/report.docx");
    for (const TShippedLanguage::TIndex language :
         {TShippedLanguage::SimplifiedChinese, TShippedLanguage::TraditionalChinese, TShippedLanguage::English}) {
        const TShippedLanguage chosen(language);
        SCOPED_TRACE(chosen.File().toStdString());
        QStringList seen;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            const TOfficeResult told =
                TOfficeJobs::Explain(TOfficeResult::Error(c.Status, detail, c.Reason), document, 90'000);
            EXPECT_THAT(told, HasStatus(c.Status));
            EXPECT_FALSE(told.Message.contains(detail)) << told.Message.toStdString();
            EXPECT_EQ(told.Message.contains(QStringLiteral("report.docx")), c.NamesTheDocument) << told.Message.toStdString();
            ExpectInLanguage(told.Message, language == TShippedLanguage::English, document);
            // A refusal without a reason is told as unreadable output.
            if (c.Reason == TOfficeReason::Unknown && c.Status == TOfficeStatus::Failed)
                continue;
            EXPECT_FALSE(seen.contains(told.Message)) << "each failure has its own text: " << told.Message.toStdString();
            seen << told.Message;
        }
    }
    const TShippedLanguage english(TShippedLanguage::English);
    EXPECT_EQ(TOfficeJobs::Explain(TOfficeResult::Error(TOfficeStatus::TimedOut, {}), document, 89'001).Message,
              QStringLiteral("Converting “report.docx” took longer than 90 seconds and was stopped; the document has no pages."));
}

class OfficeMessagesFromLibreOffice : public TOfficeImportFixture
{
};

// Damaged Word documents: one the import cannot read, one that LibreOffice refuses with
// words of its own. The user reads why in the language chosen when the pages are asked
// for, also after switching languages.
TEST_F(OfficeMessagesFromLibreOffice, ADamagedDocumentIsToldInTheChosenLanguage)
{
    SKIP_WITHOUT_SOFFICE();
    const QByteArray types = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)";
    const struct
    {
        const char *Name;
        QByteArray Content;
    } documents[] = {
        {"cut-off.docx", QByteArray("PK\x03\x04", 4) + QByteArray(300, '\x7f')},
        {"without-document.docx",
         TZipArchive::WriteStored({{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("word/other.xml"), "<x/>"}})},
    };
    for (const auto &document : documents) {
        const QString name = QString::fromLatin1(document.Name);
        SCOPED_TRACE(document.Name);
        const QString damaged = WriteFile(name, document.Content);
        QString chinese;
        {
            const TShippedLanguage chosen(TShippedLanguage::SimplifiedChinese);
            const auto pages = Import().Pages(damaged, 256, 128);
            ASSERT_THAT(pages->Result, HasStatus(TOfficeStatus::Failed));
            chinese = pages->Result.Message;
            EXPECT_TRUE(chinese.contains(name)) << chinese.toStdString();
            ExpectInLanguage(chinese, false, name);
        }
        const int runs = Runs();
        const TShippedLanguage chosen(TShippedLanguage::English);
        const auto again = Import().Pages(damaged, 256, 128);
        EXPECT_EQ(Runs(), runs) << "the failure is kept, not converted again";
        EXPECT_THAT(again->Result, HasStatus(TOfficeStatus::Failed));
        EXPECT_TRUE(again->Result.Message.contains(name)) << again->Result.Message.toStdString();
        EXPECT_NE(again->Result.Message, chinese);
        ExpectInLanguage(again->Result.Message, true, name);
    }
}
