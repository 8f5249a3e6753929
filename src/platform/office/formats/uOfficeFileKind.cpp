/*
 * Decides whether a file's content matches the kind its extension promises. Fits looks the suffix
 * up in a fixed table and runs the one check for that kind: zip packages are judged by a member
 * read through TZipArchive, compound files by their first bytes, and text kinds by the first
 * KindHeadBytes of the file. The text checks share TextOpening, which reduces UTF-8 and UTF-16
 * input to plain bytes first. Nothing but the table is kept between calls, so the checks can run
 * in any order.
 */
#include "office/formats/uOfficeFileKind.h"

#include "office/formats/uZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cctype>

namespace {

using TExpected = TOfficeFileKind::TExpected;

// As much of a file as tells a text kind by its opening.
constexpr qint64 KindHeadBytes = 4096;
// The read limit given to ReadMember for the content types part, 1 MiB.
constexpr qint64 ContentTypesMax = qint64(1) << 20;

TExpected ExpectedBySuffix(const QString &suffix)
{
    // Keys are lower case without the dot, and the lookup lowers the suffix to match; a new entry
    // in capitals would never be found.
    static const QHash<QString, TExpected> kinds{
        // clang-format off
        {QStringLiteral("docx"), TExpected::WordPackage},   {QStringLiteral("docm"), TExpected::WordPackage},
        {QStringLiteral("dotx"), TExpected::WordPackage},   {QStringLiteral("dotm"), TExpected::WordPackage},
        {QStringLiteral("xlsx"), TExpected::ExcelPackage},  {QStringLiteral("xlsm"), TExpected::ExcelPackage},
        {QStringLiteral("xltx"), TExpected::ExcelPackage},  {QStringLiteral("xltm"), TExpected::ExcelPackage},
        {QStringLiteral("pptx"), TExpected::SlidePackage},  {QStringLiteral("pptm"), TExpected::SlidePackage},
        {QStringLiteral("potx"), TExpected::SlidePackage},  {QStringLiteral("ppsx"), TExpected::SlidePackage},
        {QStringLiteral("odt"), TExpected::OpenDocument},   {QStringLiteral("ott"), TExpected::OpenDocument},
        {QStringLiteral("ods"), TExpected::OpenDocument},   {QStringLiteral("ots"), TExpected::OpenDocument},
        {QStringLiteral("odp"), TExpected::OpenDocument},   {QStringLiteral("fodt"), TExpected::FlatDocument},
        {QStringLiteral("fods"), TExpected::FlatDocument},  {QStringLiteral("fodp"), TExpected::FlatDocument},
        {QStringLiteral("doc"), TExpected::Compound},       {QStringLiteral("dot"), TExpected::Compound},
        {QStringLiteral("xls"), TExpected::Compound},       {QStringLiteral("xlt"), TExpected::Compound},
        {QStringLiteral("ppt"), TExpected::Compound},       {QStringLiteral("pot"), TExpected::Compound},
        {QStringLiteral("pps"), TExpected::Compound},       {QStringLiteral("rtf"), TExpected::Rtf},
        {QStringLiteral("htm"), TExpected::WebPage},        {QStringLiteral("html"), TExpected::WebPage},
        {QStringLiteral("xhtml"), TExpected::WebPage},      {QStringLiteral("mht"), TExpected::WebArchive},
        // clang-format on
        {QStringLiteral("mhtml"), TExpected::WebArchive},
    };
    // An unlisted or empty suffix gives Anything, which Fits accepts without opening the file.
    return kinds.value(suffix.toLower(), TExpected::Anything);
}

// The opening of a text as single bytes: a UTF-16 text (after its byte order mark) by the
// low bytes of its units, a UTF-8 text without its mark; blanks before the first sign go.
QByteArray TextOpening(const QByteArray &head)
{
    QByteArray text;
    const bool little = head.startsWith("\xFF\xFE"), big = head.startsWith("\xFE\xFF");
    if (little || big) {
        // Stops before a lone last byte, so an odd length never reads past the end. Little-endian
        // 3C 00 68 00 gives "<h" from the even offsets; big-endian text takes the odd ones.
        for (qsizetype i = 2; i + 1 < head.size(); i += 2)
            text += head[little ? i : i + 1];
    } else {
        text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    }
    qsizetype first = 0;
    while (first < text.size()
           && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r'
               || text[first] == '\n' || text[first] == '\f'))
        ++first;
    return text.mid(first);
}

// Text has no control bytes but line ends, tabs and form feeds.
bool LooksLikeText(const QByteArray &text)
{
    for (const char c : text) {
        // Compared unsigned: where char is signed, a byte such as 0xE9 would be negative and count
        // as a control byte.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return false;
    }
    return true;
}

QByteArray HeadOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty head, which fails the RTF, markup and MIME
    // checks alike.
    return file.open(QIODevice::ReadOnly) ? file.read(KindHeadBytes) : QByteArray();
}

// The content types an Office Open XML package declares for its main part.
bool PackageHolds(const QString &path, std::initializer_list<const char *> mainTypes)
{
    // Both sides are lowered before comparing, since the wanted names contain capitals
    // ("macroEnabled"). They are fragments of the full content types, so a plain substring search
    // is enough.
    const QByteArray types =
        TZipArchive::ReadMember(path, QStringLiteral("[Content_Types].xml"), ContentTypesMax).toLower();
    for (const char *type : mainTypes)
        if (types.contains(QByteArray(type).toLower()))
            return true;
    return false;
}

bool IsOpenDocumentPackage(const QString &path)
{
    // The prefix is common to OpenDocument texts, spreadsheets, presentations and their templates,
    // so these are not told apart here.
    return TZipArchive::ReadMember(path, QStringLiteral("mimetype"), 256).startsWith("application/vnd.oasis.opendocument.");
}

bool IsCompoundFile(const QString &path)
{
    QFile file(path);
    // A compound file begins with a 512-byte header, so anything shorter is refused before its
    // 8-byte signature is compared.
    return file.open(QIODevice::ReadOnly) && file.size() >= 512
           && file.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

bool IsMimeMessage(const QByteArray &head)
{
    const QByteArray opening = TextOpening(head);
    const qsizetype colon = opening.indexOf(':');
    // Refuses both a missing colon (-1) and one in first place, which would leave an empty header
    // name.
    if (colon <= 0 || !LooksLikeText(opening))
        return false;
    // The first header's name may hold only letters, digits and hyphens: "MIME-Version: 1.0"
    // passes, while "Note to self: x" stops at the space.
    for (const char c : opening.left(colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    const QByteArray lower = opening.toLower();
    // The first header may be another one, such as "From:", as long as one of these two occurs
    // within the head.
    return lower.contains("mime-version:") || lower.contains("content-type:");
}

} // namespace

TOfficeFileKind::TExpected TOfficeFileKind::ExpectedOf(const QString &fileName)
{
    // Only the part after the last dot counts: "report.docx.html" is expected to be a web page.
    return ExpectedBySuffix(QFileInfo(fileName).suffix());
}

bool TOfficeFileKind::IsRtf(const QByteArray &head) { return TextOpening(head).startsWith("{\\rtf"); }

bool TOfficeFileKind::IsMarkup(const QByteArray &head)
{
    const QByteArray opening = TextOpening(head);
    // The size test comes first because both opening[0] and opening[1] are read.
    if (opening.size() < 2 || opening[0] != '<' || !LooksLikeText(opening))
        return false;
    const char next = opening[1];
    // "<html", "<!DOCTYPE" and "<?xml" pass; "< 5" and a leading closing tag do not.
    return std::isalpha(static_cast<unsigned char>(next)) || next == '!' || next == '?';
}

bool TOfficeFileKind::Fits(const QString &path) { return Fits(path, ExpectedOf(path)); }

bool TOfficeFileKind::Fits(const QString &path, TExpected expected)
{
    switch (expected) {
    case TExpected::Anything:
        return true;
    // Templates and macro-enabled files of each kind declare main parts of their own.
    case TExpected::WordPackage:
        return PackageHolds(path, {"wordprocessingml.document.main", "wordprocessingml.template.main",
                                   "ms-word.document.macroEnabled.main", "ms-word.template.macroEnabledTemplate.main"});
    case TExpected::ExcelPackage:
        return PackageHolds(path, {"spreadsheetml.sheet.main", "spreadsheetml.template.main",
                                   "ms-excel.sheet.macroEnabled.main", "ms-excel.template.macroEnabled.main"});
    case TExpected::SlidePackage:
        return PackageHolds(path, {"presentationml.presentation.main", "presentationml.template.main",
                                   "presentationml.slideshow.main", "ms-powerpoint.presentation.macroEnabled.main"});
    case TExpected::OpenDocument:
        return IsOpenDocumentPackage(path);
    case TExpected::FlatDocument:
    // Flat documents and web pages share one test: the opening must be markup, and the root
    // element is not looked at.
    case TExpected::WebPage:
        return IsMarkup(HeadOf(path));
    case TExpected::Rtf:
        return IsRtf(HeadOf(path));
    case TExpected::WebArchive: {
        const QByteArray head = HeadOf(path);
        return IsMimeMessage(head) || IsMarkup(head);
    }
    case TExpected::Compound: {
        // Word, and the web systems that export to Word and Excel, also write RTF and web
        // pages under these names; the office program reads them by their content.
        if (IsCompoundFile(path))
            return true;
        const QByteArray head = HeadOf(path);
        return IsRtf(head) || IsMarkup(head);
    }
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    return true;
}
