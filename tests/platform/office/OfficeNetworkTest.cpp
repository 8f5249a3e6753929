// No conversion reaches the network: documents that link to a loopback web server are
// converted while the server counts who connects.
#include "office/uOfficeImport.h"
#include "office/uRemoteLinks.h"
#include "office/uZipArchive.h"

#include "TestPng.h"
#include "office/OfficeFixtures.h"

#include <gtest/gtest.h>

#include <QXmlStreamAttributes>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace OfficeFixtures;

namespace {

// A web server on 127.0.0.1 that answers every request with a small PNG and counts the
// connections made to it.
class TCountingServer
{
public:
    TCountingServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_socket, 16) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TCountingServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }

    int Port() const { return m_port; }
    int Connections() const { return m_connections; }
    QByteArray Url(const char *path) const { return "http://127.0.0.1:" + QByteArray::number(m_port) + path; }

private:
    void Serve()
    {
        const QByteArray png = TestPng(4, 4, 0xFFFF0000);
        const QByteArray answer = "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                                  + QByteArray::number(png.size()) + "\r\n\r\n" + png;
        while (!m_stop) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            char request[4096];
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) > 0 && ::read(client, request, sizeof request) > 0)
                (void)!::write(client, answer.constData(), static_cast<size_t>(answer.size()));
            ::close(client);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

QByteArray Page(const TCountingServer &server)
{
    return "<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"" + server.Url("/style.css") + "\">"
           "<style>@import url(" + server.Url("/import.css") + "); body { background: url('" + server.Url("/back.png") + "') }</style>"
           "<base href=\"" + server.Url("/") + "\"></head><body background=\"" + server.Url("/body.png") + "\">"
           "<p>Text 文字 <img src=\"" + server.Url("/picture.png") + "\"> <img src=\"relative.png\">"
           "<img src=\"&#104;ttp&#58;//127.0.0.1:" + QByteArray::number(server.Port()) + "/encoded.png\">"
           "<span style=\"background-image:url(" + server.Url("/span.png") + ")\">styled</span>"
           "<a href=\"" + server.Url("/link") + "\">link</a></p>"
           "<iframe src=\"" + server.Url("/frame.html") + "\"></iframe></body></html>";
}

QByteArray FlatText(const TCountingServer &server)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>Linked <draw:frame draw:name="p" text:anchor-type="as-char" svg:width="1cm" svg:height="1cm"><draw:image xlink:href=")"
           + server.Url("/linked.png") + R"(" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/></draw:frame></text:p>
  <text:section text:name="S"><text:section-source xlink:href=")" + server.Url("/section.odt") + R"(" xlink:type="simple"/><text:p>section</text:p></text:section>
  <text:p><text:a xlink:type="simple" xlink:href=")" + server.Url("/hyperlink") + R"(">hyperlink</text:a></text:p>
 </office:text></office:body>
</office:document>)";
}

// A Word document whose picture is linked from the server (as Word keeps a picture
// inserted "linked to file") and that names a template there.
QByteArray LinkedDocx(const QString &madeDocx, const TCountingServer &server)
{
    QList<QPair<QString, QByteArray>> members;
    for (const QString &name : TZipArchive::MemberNames(madeDocx)) {
        QByteArray data = TZipArchive::ReadMember(madeDocx, name, 1 << 24);
        if (name == QLatin1String("word/_rels/document.xml.rels")) {
            const qsizetype image = data.indexOf("relationships/image\"");
            const qsizetype target = image < 0 ? -1 : data.indexOf("Target=\"", data.lastIndexOf("<Relationship", image));
            EXPECT_GE(target, 0) << data.constData();
            const qsizetype end = data.indexOf('"', target + 8);
            data.replace(target, end - target + 1, QByteArray("TargetMode=\"External\" Target=\"" + server.Url("/docx.png") + "\""));
        }
        members.append({name, data});
    }
    return TZipArchive::WriteStored(members);
}

class OfficeNetwork : public TOfficeImportFixture
{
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
    for (const char *html : gone) {
        const QByteArray out = TRemoteLinks::FromHtml(html);
        EXPECT_FALSE(out.contains("127.0.0.1") || out.contains("/etc/passwd")) << html << " -> " << out.constData();
    }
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
        EXPECT_EQ(attributes.value(QLatin1String(r.Attribute)) == QLatin1String(r.Value), r.Kept) << r.Element;
    }
}

TEST_F(OfficeNetwork, NoConversionConnectsToWhatADocumentLinksTo)
{
    SKIP_WITHOUT_SOFFICE();
    TCountingServer server;
    ASSERT_GT(server.Port(), 0);
    const QByteArray png = TestPng(8, 8, 0xFF00FF00);
    const QString made = MakeWithOffice(m_dir.path(), QStringLiteral("picture.html"),
                                        "<html><body><p>Picture <img src=\"data:image/png;base64," + png.toBase64() + "\"></p></body></html>",
                                        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(made.isEmpty());

    const QString html = WriteFile(QStringLiteral("page.html"), Page(server));
    const QString docx = WriteFile(QStringLiteral("linked.docx"), LinkedDocx(made, server));
    const QString fodt = WriteFile(QStringLiteral("linked.fodt"), FlatText(server));
    for (const QString &document : {html, docx, fodt}) {
        SCOPED_TRACE(document.toStdString());
        const auto pages = Import().Pages(document, 128, 32);
        EXPECT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
        EXPECT_FALSE(pages->Pages.isEmpty());
        EXPECT_EQ(server.Connections(), 0);
    }
    for (const QString &document : {docx, fodt}) {
        EXPECT_TRUE(Import().ConvertWordToRtf(document, Path(QStringLiteral("out.rtf")), false).Ok());
        EXPECT_EQ(server.Connections(), 0) << document.toStdString();
    }

    // The server does count: one connection of our own.
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<quint16>(server.Port()));
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    (void)!::write(client, "GET / HTTP/1.0\r\n\r\n", 18);
    char reply[64];
    (void)!::read(client, reply, sizeof reply);
    ::close(client);
    EXPECT_EQ(server.Connections(), 1);
}
