// No conversion reaches the network: documents that link to a loopback web server are
// converted while the server counts who connects.
#include "office/uOfficeImport.h"
#include "office/formats/uRemoteLinks.h"
#include "office/formats/uZipArchive.h"

#include "CountingWebServer.h"
#include "LinkedOfficeDocuments.h"
#include "TestPng.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "office/OfficeFixtures.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QXmlStreamAttributes>

#include <QDir>

using namespace OfficeFixtures;

namespace {

QByteArray Page(const TCountingWebServer &server)
{
    // clang-format off
    return "<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"" + server.Url("/style.css") + "\">"
           "<style>@import url(" + server.Url("/import.css") + "); body { background: url('" + server.Url("/back.png") + "') }</style>"
           "<base href=\"" + server.Url("/") + "\"></head><body background=\"" + server.Url("/body.png") + "\">"
           "<p>Text 文字 <img src=\"" + server.Url("/picture.png") + "\"> <img src=\"relative.png\">"
           "<img src=\"&#104;ttp&#58;//127.0.0.1:" + QByteArray::number(server.Port()) + "/encoded.png\">"
           "<span style=\"background-image:url(" + server.Url("/span.png") + ")\">styled</span>"
           "<a href=\"" + server.Url("/link") + "\">link</a></p>"
           "<iframe src=\"" + server.Url("/frame.html") + "\"></iframe></body></html>";
    // clang-format on
}

// Builds a flat OpenDocument text with two references that are loaded with the document, an
// embedded picture and a section's source, and one hyperlink that is not. The addresses are
// spliced between raw string pieces because the server's port is known only at run time.
QByteArray FlatText(const TCountingWebServer &server)
{
    // clang-format off
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>Linked <draw:frame draw:name="p" text:anchor-type="as-char" svg:width="1cm" svg:height="1cm"><draw:image xlink:href=")"
           + server.Url("/linked.png") + R"(" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/></draw:frame></text:p>
  <text:section text:name="S"><text:section-source xlink:href=")" + server.Url("/section.odt") + R"(" xlink:type="simple"/><text:p>section</text:p></text:section>
  <text:p><text:a xlink:type="simple" xlink:href=")" + server.Url("/hyperlink") + R"(">hyperlink</text:a></text:p>
 </office:text></office:body>
</office:document>)";
    // clang-format on
}

// A Word document whose picture is linked from the server (as Word keeps a picture
// inserted "linked to file") and that names a template there.
QByteArray LinkedDocx(const QString &madeDocx, const TCountingWebServer &server)
{
    // A list of pairs keeps the members in the order MemberNames gave them, so the rewritten
    // package differs only in the one relationship.
    QList<QPair<QString, QByteArray>> members;
    for (const QString &name : TZipArchive::MemberNames(madeDocx)) {
        QByteArray data = TZipArchive::ReadMember(madeDocx, name, 1 << 24);
        if (name == QLatin1String("word/_rels/document.xml.rels")) {
            // The closing quote in the search text makes the match end at the whole type value, so
            // a longer relationship type that merely begins with "image" is not taken. Only the
            // first picture is relinked.
            const qsizetype image = data.indexOf("relationships/image\"");
            // Attributes may stand in any order, so the search goes back from the type to the
            // start of its own element and then forward to Target. Searching forward from the type
            // alone could land in the next relationship.
            const qsizetype target = image < 0 ? -1 : data.indexOf("Target=\"", data.lastIndexOf("<Relationship", image));
            EXPECT_GE(target, 0) << data.constData();
            // Target=" is 8 characters long, so the search for the closing quote starts at the
            // value's first character. For Target="media/image1.png" the value has 16 characters,
            // end is target + 24, and the 25 characters replaced below run from the T to the
            // closing quote.
            const qsizetype end = data.indexOf('"', target + 8);
            // TargetMode="External" has to come with the new address: without it the package
            // format takes a target as a part inside the archive, and the picture would not be a
            // link at all.
            data.replace(target, end - target + 1, QByteArray("TargetMode=\"External\" Target=\"" + server.Url("/docx.png") + "\""));
        }
        members.append({name, data});
    }
    return TZipArchive::WriteStored(members);
}

// Fixture for the tests that convert real files. They choose whether the fence is in place, run
// the import, and then look at the server's count or at the profile folders left in the test's
// directory.
class OfficeNetwork : public TOfficeImportFixture
{
protected:
    // LibreOffice where the network fence cannot be had: only the second wall holds.
    void WithoutFence()
    {
        // The fence is given a program path that these tests create nowhere, which is what makes
        // it unavailable on machines that do have one. The converter stays wrapped in the counting
        // one, as m_counter needs.
        m_counter = std::make_shared<TCountingConverter>(std::make_shared<TLibreOfficeConverter>(
            QString(), m_dir.path(), TNetworkFence(Path(QStringLiteral("no/unshare")))));
        // Takes effect for conversions started afterwards, so a test calls WithoutFence before the
        // imports it wants unfenced.
        Import().SetConverter(m_counter);
    }
    QStringList Profiles() const
    {
        // The converter works in this same directory, so a profile folder here is the trace of a
        // LibreOffice run. An empty list is what the refusal test relies on.
        return QDir(m_dir.path()).entryList({QStringLiteral("office-profile-*")}, QDir::Dirs);
    }

    // A conversion answered from the shared cache would connect to nothing either way.
    TUncachedOffice m_realRuns;
};

} // namespace

TEST(RemoteLinks, FetchingReferencesGoWhileTextHyperlinksAndInlineDataStay)
{
    const char *const gone[] = {
        R"x(<img src="http://127.0.0.1/a.png">)x",
        R"x(<img alt=x src=http://127.0.0.1/a.png>)x",
        R"x(<img src='&#104;ttp&colon;//127.0.0.1/a.png'>)x",
        R"x(<link rel=stylesheet href="//127.0.0.1/s.css">)x",
        R"x(<body background="HTTPS://127.0.0.1/b.png">)x",
        R"x(<img srcset="a.png 1x, http://127.0.0.1/b.png 2x">)x",
        R"x(<meta http-equiv="refresh" content="0; url=http://127.0.0.1/">)x",
        R"x(<style>@import "http://127.0.0.1/i.css"; p { background: URL( http://127.0.0.1/b.png ) }</style>)x",
        R"x(<p style="background:url('http://127.0.0.1/x')">text</p>)x",
        R"x(<!-- <img src="http://127.0.0.1/c.png"> -->)x",
        R"x(<p title="<img src=http://127.0.0.1/t.png>">x</p>)x",
        R"x(<iframe src="file:///etc/passwd"></iframe>)x",
    };
    // Only the absence of the address is checked, not the exact output, so the filter may drop an
    // attribute or blank it.
    for (const char *html : gone) {
        const QByteArray out = TRemoteLinks::FromHtml(html);
        EXPECT_FALSE(out.contains("127.0.0.1") || out.contains("/etc/passwd")) << html << " -> " << out.constData();
    }
    // These must come back byte for byte. The ">" inside the quoted alt must not end the tag, and
    // the GBK bytes are not valid UTF-8, so decoding and encoding the page again would damage
    // them.
    const char *const kept[] = {
        R"x(<p class="x">Visit http://127.0.0.1/ today 今天</p>)x",
        R"x(<a href="http://127.0.0.1/link">link</a>)x",
        R"x(<img src="data:image/png;base64,iVBORw0KGgo//8=">)x",
        R"x(<img src="pictures/a.png" alt="a > b">)x",
        "<p title=\"\xcb\xce\">GBK \xd6\xd0</p>",
    };
    for (const char *html : kept)
        EXPECT_EQ(TRemoteLinks::FromHtml(html).toStdString(), std::string(html));

    // Office XML: linked pictures, sections and relationships go, hyperlinks stay.
    const struct
    {
        const char *Element, *Attribute, *Value;
        bool Kept;
    } references[] = {
        {"draw:image", "xlink:href", "http://127.0.0.1/p.png", false},
        {"text:section-source", "xlink:href", "//127.0.0.1/s.odt", false},
        {"Relationship", "Target", "HTTP://127.0.0.1/p.png", false},
        {"v:imagedata", "o:href", "file:///etc/passwd", false},
        {"draw:image", "xlink:href", "Pictures/1.png", true},
        {"draw:image", "xlink:href", "vnd.sun.star.Package:Pictures/1.png", true},
        {"text:a", "xlink:href", "http://127.0.0.1/", true},
    };
    for (const auto &r : references) {
        QXmlStreamAttributes attributes;
        attributes.append(QLatin1String(r.Attribute), QLatin1String(r.Value));
        TRemoteLinks::FromXmlElement(QLatin1String(r.Element), attributes);
        // One comparison serves both outcomes. A removed attribute reads as an empty value, and no
        // Value in the table is empty, so it compares unequal just as a rewritten one does.
        EXPECT_EQ(attributes.value(QLatin1String(r.Attribute)) == QLatin1String(r.Value), r.Kept) << r.Element;
    }
}

TEST_F(OfficeNetwork, WebPagesAndOfficeXmlReachNothingEvenWithoutTheFence)
{
    SKIP_WITHOUT_SOFFICE();
    TCountingWebServer server;
    // The checks that follow expect a count of zero, which a server that never started would also
    // give.
    ASSERT_GT(server.Port(), 0);
    const QByteArray png = TestPng(8, 8, 0xFF00FF00);
    // The picture is inline data, so making this document needs no server, yet it yields the image
    // relationship that LinkedDocx rewrites. It is made before the fence is taken away.
    const QString made = MakeWithOffice(m_dir.path(), QStringLiteral("picture.html"),
                                        "<html><body><p>Picture <img src=\"data:image/png;base64," + png.toBase64() + "\"></p></body></html>",
                                        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(made.isEmpty());
    // The links taken out of these kinds are what keeps them off the network here.
    WithoutFence();

    const QString html = WriteFile(QStringLiteral("page.html"), Page(server));
    const QString docx = WriteFile(QStringLiteral("linked.docx"), LinkedDocx(made, server));
    const QString fodt = WriteFile(QStringLiteral("linked.fodt"), FlatText(server));
    for (const QString &document : {html, docx, fodt}) {
        SCOPED_TRACE(document.toStdString());
        const auto pages = Import().Pages(document, 128, 32);
        // The conversion has to succeed and give pages; one that failed early would connect to
        // nothing and prove nothing.
        EXPECT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
        EXPECT_FALSE(pages->Pages.isEmpty());
        EXPECT_EQ(server.Connections(), 0);
    }
    // RTF is a separate conversion of the same files, so its connections are checked separately.
    for (const QString &document : {docx, fodt}) {
        const TOfficeResult rtf = Import().ConvertWordToRtf(document, Path(QStringLiteral("out.rtf")), false);
        EXPECT_TRUE(rtf.Ok()) << rtf.Message.toStdString();
        EXPECT_EQ(server.Connections(), 0) << document.toStdString();
    }

    // The server does count: one connection of our own.
    ASSERT_TRUE(server.Knock());
    // The count runs over the whole test, so a late connection from one of the conversions would
    // make this 2.
    EXPECT_EQ(server.Connections(), 1);
}

// Binary Office files keep their links where nothing here can take them out; LibreOffice
// opening them unfenced fetched the linked picture (OPTIONS, HEAD and GET), through the
// profile's settings.
TEST_F(OfficeNetwork, BinaryOfficeFilesConvertBehindTheFenceAndReachNothing)
{
    SKIP_WITHOUT_SOFFICE();
    if (!TNetworkFence().IsAvailable())
        GTEST_SKIP() << "this kernel lets no program run in a network namespace of its own (unshare --user "
                        "--map-root-user --net), so binary Office files are refused here and their conversion "
                        "behind the fence is NOT tested";
    TCountingWebServer server;
    ASSERT_GT(server.Port(), 0);
    for (const LinkedOfficeDocuments::TKind &kind : LinkedOfficeDocuments::BinaryKinds()) {
        SCOPED_TRACE(kind.Extension.toStdString());
        const QString document = LinkedOfficeDocuments::Make(kind, m_dir.path(), server);
        ASSERT_FALSE(document.isEmpty());
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Guards the test itself: if the link had been lost while the file was made, zero
        // connections would say nothing about the fence.
        ASSERT_TRUE(server.NamedIn(file.readAll())) << "the document links to the server";

        // A picture item's pages, then the item the editors make of it: RTF from a Word
        // document (and from anything else given as one), text from a workbook.
        const auto pages = Import().Pages(document, 128, 32);
        // Checked after the pages and again after the item, so a failure shows which of the two
        // conversions connected.
        EXPECT_EQ(server.Connections(), 0);
        const QString target = Path(kind.Extension == QLatin1String("xls") ? QStringLiteral("made.txt") : QStringLiteral("made.rtf"));
        const TOfficeResult item = kind.Extension == QLatin1String("xls")
                                       ? Import().ConvertExcelToText(document, target)
                                       : Import().ConvertWordToRtf(document, target, false);
        EXPECT_EQ(server.Connections(), 0);
        // Word and Excel files still convert; LibreOffice lays out no slides as text pages.
        if (kind.Extension != QLatin1String("ppt")) {
            EXPECT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
            EXPECT_FALSE(pages->Pages.isEmpty());
            EXPECT_TRUE(item.Ok()) << item.Message.toStdString();
        } else {
            // For slides a failed conversion is accepted, but not a refusal: that would mean the
            // file never got as far as running behind the fence.
            EXPECT_NE(pages->Result.Status, TOfficeStatus::Refused) << pages->Result.Message.toStdString();
        }
    }
    ASSERT_TRUE(server.Knock());
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(OfficeNetwork, WithoutTheFenceFilesThatKeepTheirLinksAreRefusedInTheChosenLanguage)
{
    SKIP_WITHOUT_SOFFICE();
    WithoutFence();
    // Any bytes of these kinds: they are refused before LibreOffice sees them.
    const QByteArray compound = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
    // The four backslashes before d become two in the file, which is RTF's escape for one, so the
    // field's instruction ends in \d.
    const QByteArray rtf = "{\\rtf1\\ansi {\\field{\\*\\fldinst INCLUDEPICTURE \"http://127.0.0.1:1/p.png\" \\\\d}}}";
    const struct
    {
        const char *Name;
        // A reference to compound or rtf above, which therefore have to outlive this table.
        const QByteArray &Content;
    } documents[] = {
        {"letter.doc", compound},
        {"form.dot", compound},
        {"prices.xls", compound},
        {"prices.xlt", compound},
        {"slides.ppt", compound},
        {"notice.rtf", rtf},
    };
    auto boxes = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer answerer(boxes);
    TLanguageHandler language; // the shipped languages
    TLanguageHandler *const previous = TLanguageHandler::Global();
    // The global handler now points at a local object. Until it is put back, use only EXPECT
    // checks: a failing ASSERT would return from the test and leave the pointer dangling.
    TLanguageHandler::SetGlobal(&language);
    QStringList texts;
    // Index 0 is left out. The three texts expected at the end mean four names in the list, giving
    // indexes 1, 2 and 3.
    for (int index = 1; index < language.LanguageNames().size(); ++index) {
        language.SelectLanguage(index);
        SCOPED_TRACE(language.LanguageNames()[index].toStdString());
        for (const auto &d : documents) {
            SCOPED_TRACE(d.Name);
            const QString name = QString::fromLatin1(d.Name);
            const QString file = WriteFile(name, d.Content);
            // The "?" handed in here is searched for in the collected texts at the end, so a
            // message that holds it cannot pass merely by equalling this one.
            const QString expected = language.FormatMessage(QStringLiteral("Comm.OfficeNoNetworkFence"), QStringLiteral("?"), {name});
            const auto pages = Import().Pages(file, 128, 32);
            EXPECT_THAT(pages->Result, HasStatus(TOfficeStatus::Refused));
            EXPECT_EQ(pages->Result.Message, expected);
            EXPECT_TRUE(pages->Pages.isEmpty());
            // Every file goes through both conversions whatever its extension, and neither may
            // leave an output file behind.
            const TOfficeResult rtf = Import().ConvertWordToRtf(file, Path(QStringLiteral("made.rtf")), false);
            EXPECT_EQ(rtf.Message, expected);
            const TOfficeResult text = Import().ConvertExcelToText(file, Path(QStringLiteral("made.txt")));
            EXPECT_EQ(text.Message, expected);
            EXPECT_FALSE(QFile::exists(Path(QStringLiteral("made.rtf"))) || QFile::exists(Path(QStringLiteral("made.txt"))));
        }
        // The same file name is used for each language, so the collected texts can differ only by
        // their wording.
        texts << Import().Pages(Path(QStringLiteral("letter.doc")), 128, 32)->Result.Message;
    }
    TLanguageHandler::SetGlobal(previous);
    // The refusal travels in the result's message; no message box may have been asked for on the
    // way.
    EXPECT_TRUE(boxes->Requests().empty());
    ASSERT_EQ(texts.size(), 3);
    for (const QString &text : texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("letter.doc"))) << text.toStdString();
        EXPECT_EQ(texts.count(text), 1) << "one text in two languages: " << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
    }
    // LibreOffice was never started for them.
    EXPECT_TRUE(Profiles().isEmpty()) << Profiles().join(u' ').toStdString();
}
