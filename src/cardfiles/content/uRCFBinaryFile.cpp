/*
 * Builds all files of a screen in memory and packs them into one container with a directory. The
 * constructor does the whole build: the program list first, then for each program its own file,
 * its background and its regions. That order is needed because writing the list names the program
 * files, and writing a program file names its region files. AddMember turns each file into bytes
 * and keeps the body length up to date, and WriteBody later only copies those bytes out. Errors
 * gain the names of the region and program on their way up.
 */
#include "content/uRCFBinaryFile.h"

#include "regionfiles/uACFBinaryFile.h"
#include "content/uCCFBinaryFile.h"
#include "uCardFieldCheck.h"
#include "uCardFileError.h"
#include "regionfiles/uClockACFBinaryFile.h"
#include "files/uDataStructBinaryWriter.h"
#include "regionfiles/uDialACFBinaryFile.h"
#include "buffers/uKeptBlocks.h"
#include "uLogHandler.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "regionfiles/uTempretureACFBinaryFile.h"
#include "regionfiles/uTimingACFBinaryFile.h"
#include "matrices/uTypeMatrixPickerManager.h"
#include "uCardFileTexts.h"

#include <QStringList>

namespace {

// Must agree with the table in MatrixTypeOfKind: that one picks the builder for a kind, this one
// the file class for the builder's result. A new kind needs an entry in both.
std::unique_ptr<BinaryFileBase> RegionFile(int kind, const BinaryMatrixInfo &info)
{
    switch (kind) {
    case 0:
    case 1:
        return std::make_unique<TeleTextACFBinaryFile>(info);
    case 2:
        return std::make_unique<ClockACFBinaryFile>(info);
    case 3:
        return std::make_unique<DialACFBinaryFile>(info);
    case 4: {
        // This file class takes the derived record, so a result of another type is refused here.
        const auto *dynamic = dynamic_cast<const DynamicBinaryMatrixInfo *>(&info);
        if (!dynamic)
            throw ECardFileError(CardFileTexts::NoFlashTextModel.Text());
        return std::make_unique<DynamicTextACFBinaryFile>(*dynamic);
    }
    case 5:
        return std::make_unique<TimingACFBinaryFile>(info);
    case 6:
        return std::make_unique<TempretureACFBinaryFile>(info);
    default:
        throw ECardFileError(CardFileTexts::UnsupportedRegion.Text());
    }
}

// Errors of one program's or region's build carry its name to the operator.
template <class F>
void Named(const TMessageText &owner, const QString &name, F &&build)
{
    const QString prefix = owner.Text({name});
    try {
        build();
    } catch (const ECardFileError &e) {
        // A message that names its owner already (the region's fields do) keeps its words.
        if (e.Text().contains(prefix, Qt::CaseInsensitive))
            throw;
        throw ECardFileError(CardFileTexts::NamedError.Text({prefix, e.Text()}));
    } catch (const RecordFieldException &e) {
        // Field errors leave as ECardFileError, so an enclosing Named call can still put its own
        // owner in front.
        throw ECardFileError(CardFileTexts::NamedError.Text({prefix, e.Text()}));
    }
}

} // namespace

RCFBinaryFile::RCFBinaryFile(TCardScreen &screen, const TCardFileOptions &options)
    : BinaryFileBase("RCF", 2), m_options(options)
{
    BuildMembers(screen);
}

MatrixType RCFBinaryFile::MatrixTypeOfKind(int kind)
{
    // The index is the region kind, so the order of the entries is fixed: kind 4 gives
    // mtDynamicText.
    static const MatrixType types[] = {
        MatrixType::mtText,
        MatrixType::mtTeleText,
        MatrixType::mtClock,
        MatrixType::mtDial,
        MatrixType::mtDynamicText,
        MatrixType::mtTiming,
        MatrixType::mtTempreture,
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(types)))
        throw ECardFileError(CardFileTexts::UnsupportedRegion.Text());
    return types[kind];
}

void RCFBinaryFile::BuildMembers(TCardScreen &screen)
{
    // The words of one region are freed once its file is made; the next region's pages,
    // mostly of the same sizes, take them over instead of fresh memory.
    const TKeptBlocks::TScope keepWordLists;
    screen.CardFileName = QStringLiteral("ALL.ccf");
    {
        CCFBinaryFile list(screen);
        AddMember(list, screen.CardFileName);
    }
    for (std::size_t i = 0; i < screen.Programs.size(); ++i) {
        TCardProgram &program = screen.Programs[i];
        Named(CardFileTexts::ProgramName, program.Name, [&] {
            // Stays inside Named because the constructor already builds the matrix and can throw.
            PCFBinaryFile programFile(program, static_cast<int>(i), screen);
            AddMember(programFile, program.CardFileName);
            if (program.EnabledDynamicBackground)
                BuildBackground(screen, program);
        });
        // A region's error also names its program: region names repeat across programs.
        for (TCardRegion &region : program.Regions)
            if (!region.IsEmpty)
                Named(CardFileTexts::ProgramName, program.Name, [&] { BuildRegion(screen, region); });
    }
}

void RCFBinaryFile::BuildBackground(TCardScreen &screen, TCardProgram &program)
{
    // A program without a Background object serves as the subject itself.
    const IMatrixSubject &subject = program.Background ? *program.Background : program;
    std::unique_ptr<BinaryMatrixInfo> result = TypeMatrixPickerManager::Instance().Pick(
        MatrixType::mtDynamicBackground, subject, screen.PlaneCount(), screen.Area(), screen.Context);
    // The cast of a null pointer is null, so this covers both a missing result and one of another
    // type. The program then goes on without the file, though the list still names it.
    const auto *background = dynamic_cast<const DynamicBinaryMatrixInfo *>(result.get());
    if (!background) {
        TLogHandler::Log(QStringLiteral("program %1: no background file built").arg(program.Name));
        return;
    }
    BCFBinaryFile file(*background);
    AddMember(file, program.BackgroundCardFileName);
}

void RCFBinaryFile::BuildRegion(TCardScreen &screen, TCardRegion &region)
{
    Named(CardFileTexts::RegionName, region.Name, [&] {
        // The kind is checked before the subject, so an unknown kind is reported as such even when
        // there is nothing to build.
        const MatrixType type = MatrixTypeOfKind(region.Kind);
        if (!region.Subject)
            throw ECardFileError(CardFileTexts::NothingToBuild.Text());
        std::unique_ptr<BinaryMatrixInfo> result = TypeMatrixPickerManager::Instance().Pick(
            type, *region.Subject, screen.PlaneCount(), screen.Area(), screen.Context);
        if (!result) {
            // The program file still names the region; cards have always seen it so.
            TLogHandler::Log(QStringLiteral("region %1: builder gave no result, %2 left out")
                                 .arg(region.Name, region.CardFileName));
            return;
        }
        // Filled in before the file object is made from the record; a name set by the builder
        // wins.
        if (result->Name.isEmpty())
            result->Name = region.Name;
        // The file is made from a reference to the result, which lives until the end of this block
        // and so outlasts the writing in AddMember.
        std::unique_ptr<BinaryFileBase> file = RegionFile(region.Kind, *result);
        AddMember(*file, region.CardFileName);
    });
}

void RCFBinaryFile::AddMember(BinaryFileBase &file, const QString &name)
{
    Member member;
    member.Name = name;
    DataStructBinaryWriter::ToName16(name); // a name the directory cannot hold stops here
    // For two copies each member is turned into bytes twice with different options, and WriteBody
    // picks the set. Writing a file repeatedly is harmless to the names, which come from indexes
    // alone.
    if (m_options.MakeSecondCopy) {
        member.Bytes = file.ToBytes({true, true});
        member.SecondBytes = file.ToBytes({true, false});
    } else {
        member.Bytes = file.ToBytes(m_options);
    }
    // Each member costs its bytes plus a directory entry of 20. Members of 100 and 50 bytes give 2
    // + 120 + 70 = 192. Only Bytes is counted, so the layout relies on SecondBytes having the same
    // length.
    SetBodyLength(BodyLength() + member.Bytes.size() + 20);
    m_members.push_back(std::move(member));
}

QStringList RCFBinaryFile::MemberNames() const
{
    QStringList names;
    for (const Member &m : m_members)
        names << m.Name;
    return names;
}

// Sums the first copy's bytes alone, without the count, the directory or SecondBytes.
std::int64_t RCFBinaryFile::GetContentSize() const
{
    std::int64_t size = 0;
    for (const Member &m : m_members)
        size += m.Bytes.size();
    return size;
}

void RCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutUInt16(CheckedUInt16(static_cast<std::int64_t>(m_members.size()),
                                   CardFileTexts::Field::MemberCount.Text()));
    std::vector<qsizetype> entries;
    // The whole directory comes before the contents, so offsets are still unknown here. The
    // position of each entry is kept for patching.
    for (const Member &m : m_members)
        entries.push_back(DataStructBinaryWriter::WriteDirectoryEntry(buffer, m.Name));
    const bool second = m_options.MakeSecondCopy && m_writeSecondCopy;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        // Must run just before the member's bytes are put, while the buffer stands at their start.
        PatchOffset(buffer, entries[i]);
        buffer.PutBytes(second ? m_members[i].SecondBytes : m_members[i].Bytes);
    }
}
