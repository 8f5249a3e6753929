/*
 * Follows the offset and length fields of a container and its members and records each mismatch as
 * a line of text. WalkContainer cuts the members out by the directory and only then hands each to
 * WalkFile, which picks a walk by the three magic letters; region files branch once more on their
 * type number. Some failed checks end the walk of a file, others are recorded and the walk goes
 * on. Problems and the two name lists grow from call to call and are not cleared here, so an
 * independent result needs a fresh walker.
 */
#include "CardFileWalker.h"

#include "CardBytes.h"

bool TCardFileWalker::Check(bool condition, const QString &what)
{
    if (!condition)
        Problems << what;
    return condition;
}

QString TCardFileWalker::Name16(const QByteArray &f, qsizetype at)
{
    // A name that fills all 16 bytes has no closing zero; indexOf then gives -1 and the whole
    // field is taken.
    const QByteArray raw = f.mid(at, 16);
    return QString::fromLatin1(raw.left(raw.indexOf('\0') < 0 ? 16 : raw.indexOf('\0')));
}

bool TCardFileWalker::CheckHeader(const QByteArray &f, const QString &name)
{
    // Comes first because the reads below reach up to byte 9.
    if (!Check(f.size() >= 10, name + QStringLiteral(": shorter than a header")))
        return false;
    bool ok = Check(f.at(3) == 1, name + QStringLiteral(": version byte not 1"));
    // &= does not short-circuit, so one bad header reports each of its wrong fields.
    ok &= Check(U32(f, 4) == static_cast<quint32>(f.size()),
                name + QStringLiteral(": header length %1, file %2").arg(U32(f, 4)).arg(f.size()));
    ok &= Check(U16(f, 8) == 0, name + QStringLiteral(": reserved header word not 0"));
    return ok;
}

std::vector<TCardFileWalker::Member> TCardFileWalker::WalkContainer(const QByteArray &rcf)
{
    std::vector<Member> members;
    if (!CheckHeader(rcf, QStringLiteral("container")) || !Check(rcf.startsWith("RCF"), QStringLiteral("magic")))
        return members;
    const int count = U16(rcf, 10);
    // The directory starts at 12 with 20 bytes per member, a 4-byte offset and a 16-byte name.
    // Three members put the first one at 12 + 60 = 72, and each later one must start exactly where
    // the one before it ended.
    qsizetype expected = 12 + 20 * count;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 12 + 20 * i;
        const qsizetype offset = U32(rcf, entry);
        const QString name = Name16(rcf, entry + 4);
        // Room for a 10-byte member header is checked before its length is read at offset + 4.
        // Returning here also skips the WalkFile loop, so the members collected so far are not
        // walked.
        if (!Check(offset == expected, QStringLiteral("member %1 at %2, expected %3").arg(name).arg(offset).arg(expected))
            || !Check(offset + 10 <= rcf.size(), name + QStringLiteral(": beyond the container")))
            return members;
        const qsizetype length = U32(rcf, offset + 4);
        // An overlong member is still kept; mid() cuts it at the container's end, so its header
        // length no longer matches its size and CheckHeader reports it as well if the walk gets
        // that far.
        Check(offset + length <= rcf.size(), name + QStringLiteral(": runs past the container"));
        members.push_back({name, rcf.mid(offset, length)});
        expected = offset + length;
    }
    Check(expected == rcf.size(), QStringLiteral("container has %1 bytes after its members").arg(rcf.size() - expected));
    for (const Member &m : members)
        WalkFile(m.Bytes, m.Name);
    return members;
}

void TCardFileWalker::WalkFile(const QByteArray &f, const QString &name)
{
    if (!CheckHeader(f, name))
        return;
    const QByteArray magic = f.left(3);
    if (magic == "CCF")
        WalkProgramList(f, name);
    else if (magic == "PCF")
        WalkProgram(f, name);
    else if (magic == "ACF")
        WalkRegion(f, name);
    else if (magic == "BCF")
        WalkDynamic(f, name, 12, 20, 28);
    else
        Check(false, name + QStringLiteral(": unknown magic ") + QString::fromLatin1(magic));
}

void TCardFileWalker::WalkProgramList(const QByteArray &f, const QString &name)
{
    const int programs = U16(f, 10);
    // The length must fit exactly, which keeps the entry reads below in bounds: two programs make
    // 12 + 104 = 116 bytes.
    if (!Check(f.size() == 12 + 52 * programs, name + QStringLiteral(": length does not fit its program count")))
        return;
    for (int i = 0; i < programs; ++i) {
        const qsizetype entry = 12 + 52 * i;
        Check(U16(f, entry + 16) <= 1, name + QStringLiteral(": timed flag not 0 or 1"));
        Check(U16(f, entry + 18) == 0, name + QStringLiteral(": second schedule word not 0"));
        ProgramFileNames << Name16(f, entry + 20);
        // The background name follows from the entry's index, so the second entry must hold
        // s_p1_b.bcf. The program's own name above is only collected.
        Check(Name16(f, entry + 36) == QStringLiteral("s_p%1_b.bcf").arg(i), name + QStringLiteral(": background name"));
    }
}

void TCardFileWalker::WalkProgram(const QByteArray &f, const QString &name)
{
    const int regions = U16(f, 10);
    // Border words begin after 20 fixed bytes and one 16-byte name per region, at 52 for two
    // regions.
    const qsizetype words = 20 + 16 * regions;
    if (!Check(f.size() >= words, name + QStringLiteral(": shorter than its names")))
        return;
    Check(U32(f, 12) == static_cast<quint32>(words), name + QStringLiteral(": border offset %1, expected %2").arg(U32(f, 12)).arg(words));
    Check((f.size() - words) % 2 == 0, name + QStringLiteral(": odd border words"));
    // The top bit of byte 19 marks a border. Without it the file must end right after the names;
    // with it, missing border words are not reported.
    Check((f.at(19) & 0x80) || f.size() == words, name + QStringLiteral(": border words without a border"));
    for (int j = 0; j < regions; ++j)
        RegionFileNames << Name16(f, 20 + 16 * j);
}

// The fields are listed in the order their data must lie in the file, not by field position, which
// is why the border field 24 comes last in the region walks. Equal offsets pass, so a section may
// be empty.
void TCardFileWalker::CheckOrdered(const QByteArray &f, const QString &name,
                                   const std::vector<int> &offsetFields, int fixedEnd)
{
    qsizetype previous = fixedEnd;
    for (int field : offsetFields) {
        const qsizetype offset = U32(f, field);
        Check(offset >= previous && offset <= f.size(),
              name + QStringLiteral(": offset at %1 is %2, out of order").arg(field).arg(offset));
        previous = offset;
    }
}

void TCardFileWalker::WalkRegion(const QByteArray &f, const QString &name)
{
    const int type = U16(f, 10);
    switch (type) {
    case 1:
        WalkPages(f, name);
        break;
    case 2: // still, date, week, time glyphs, border
        CheckOrdered(f, name, {20, 64, 76, 96, 24}, 100);
        break;
    case 3: // hand records start at 40, face, border
        Check(U32(f, 32) == 40, name + QStringLiteral(": first hand record not at 40"));
        CheckOrdered(f, name, {20, 24}, 42);
        break;
    case 4: // image, units, digits, border
        CheckOrdered(f, name, {20, 64, 56, 24}, 68);
        break;
    case 7:
        // The same section layout as in a BCF file, with each position 16 bytes further on.
        WalkDynamic(f, name, 28, 36, 44);
        break;
    case 8: // image, unit, glyphs, border, then the closing zero word
        CheckOrdered(f, name, {20, 52, 44, 24}, 56);
        Check(f.size() >= 58 && U16(f, f.size() - 2) == 0, name + QStringLiteral(": no closing zero word"));
        // CheckOrdered lets the border start as late as the file's end, but here the last two
        // bytes are the closing word. In a 60-byte file the border may start at 58 at the latest.
        Check(U32(f, 24) <= static_cast<quint32>(f.size() - 2), name + QStringLiteral(": border past the closing word"));
        break;
    default:
        Check(false, name + QStringLiteral(": unknown region type %1").arg(type));
    }
}

void TCardFileWalker::WalkPages(const QByteArray &f, const QString &name)
{
    const int pages = U16(f, 32);
    Check(U32(f, 20) == 44, name + QStringLiteral(": first page record not at 44"));
    // Page records take 12 bytes each from 44, so two pages put the first page's data at 68.
    qsizetype expected = 44 + 12 * pages;
    for (int i = 0; i < pages; ++i) {
        const qsizetype offset = U32(f, 44 + 12 * i);
        // A page has no length checked here; it ends where the next begins, and the last one ends
        // at the border offset.
        const qsizetype next = i + 1 < pages ? U32(f, 44 + 12 * (i + 1)) : U32(f, 24);
        Check(offset == expected, name + QStringLiteral(": page %1 at %2, expected %3").arg(i).arg(offset).arg(expected));
        Check(next - offset >= 8 && (next - offset) % 2 == 0, name + QStringLiteral(": page %1 leaves no room for its extension").arg(i));
        Check(U16(f, next - 4) == 0 && U16(f, next - 2) == 0, name + QStringLiteral(": page %1 extension not closed by zeros").arg(i));
        expected = next;
    }
    // After at least one page, expected was just taken from this same field, so the check decides
    // only for zero pages, when the border must start at 44.
    Check(U32(f, 24) == static_cast<quint32>(expected), name + QStringLiteral(": border offset"));
}

// Element, icon and locus sections: counts at `counts` (frames, elements, icons), the two
// section offsets at `offsets`, the first element record at `first`.
void TCardFileWalker::WalkDynamic(const QByteArray &f, const QString &name, int counts, int offsets, int first)
{
    const int elements = U16(f, counts + 2);
    const int icons = U16(f, counts + 4);
    Check(U32(f, offsets) == static_cast<quint32>(first), name + QStringLiteral(": element records"));
    const qsizetype iconStart = first + 12 * elements;
    Check(U32(f, offsets + 4) == static_cast<quint32>(iconStart), name + QStringLiteral(": image records"));
    // Paths follow the icon records without gaps, in element order, 8 bytes per counted step. With
    // first = 28, two elements and one icon, icons start at 52 and paths at 60; three steps in the
    // first element put the second path at 84.
    qsizetype locus = iconStart + 8 * qsizetype{icons};
    for (int e = 0; e < elements; ++e) {
        const qsizetype record = first + 12 * e;
        Check(U32(f, record) == static_cast<quint32>(locus),
              name + QStringLiteral(": element %1 path at %2, expected %3").arg(e).arg(U32(f, record)).arg(locus));
        locus += qsizetype{8} * U16(f, record + 4);
    }
    // Images may not start before the end of the last path. Only their order and the file's end
    // are checked, not their lengths.
    qsizetype previous = locus;
    for (int i = 0; i < icons; ++i) {
        const qsizetype offset = U32(f, iconStart + 8 * qsizetype{i});
        Check(offset >= previous && offset <= f.size(), name + QStringLiteral(": image %1 out of order").arg(i));
        previous = offset;
    }
    // Only region files keep a border offset at 20; in a BCF file that position holds the offset
    // of the element records.
    if (f.startsWith("ACF"))
        Check(U32(f, 20) >= static_cast<quint32>(previous) && U32(f, 20) <= static_cast<quint32>(f.size()),
              name + QStringLiteral(": border offset"));
}
