/*
 * Builds the bodies of two card files: a program file that lists its regions' file names and
 * carries the flash border, and a background file with moving elements and their images. The body
 * length is settled at construction, so it has to match what WriteBody appends later. Offsets are
 * reserved early and filled in when the data they point to gets its place.
 */
#include "files/uPCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "uCardFileError.h"
#include "files/uDataStructBinaryWriter.h"
#include "matrices/uTypeMatrixPickerManager.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

PCFBinaryFile::PCFBinaryFile(TCardProgram &program, int programIndex, const TCardScreen &screen)
    : BinaryFileBase("PCF"), m_program(program), m_programIndex(programIndex)
{
    m_matrix = TypeMatrixPickerManager::Instance().Pick(MatrixType::mtProgram, program,
                                                        screen.PlaneCount(), screen.Area(),
                                                        screen.Context);
    if (!m_matrix)
        throw ECardFileError(CardFileTexts::NoNamedProgramModel.Text({program.Name}));
    // Each region adds the 16 name bytes that WriteBody puts out: 3 regions add 48 to the model's
    // own body size.
    SetBodyLength(m_matrix->BodySize + 16 * static_cast<std::int64_t>(program.Regions.size()));
}

PCFBinaryFile::~PCFBinaryFile() = default;

QString PCFBinaryFile::RegionFileName(int programIndex, int regionIndex)
{
    // A stored name holds at most 15 characters and 7 are fixed here, which leaves 8 digits for
    // both indices together. Program 0, region 2 gives p0_r2.acf.
    return QStringLiteral("p%1_r%2.acf").arg(programIndex).arg(regionIndex);
}

void PCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutUInt16(CheckedUInt16(static_cast<std::int64_t>(m_program.Regions.size()),
                                   CardFileTexts::ProgramField.Text({m_program.Name, CardFileTexts::Field::RegionCount.Text()})));
    const qsizetype border = W::WriteBorderHead(buffer, m_matrix->BorderRecord);
    // Every region is named, also one whose file will be left out.
    for (std::size_t j = 0; j < m_program.Regions.size(); ++j) {
        TCardRegion &region = m_program.Regions[j];
        region.CardFileName = RegionFileName(m_programIndex, static_cast<int>(j));
        W::WriteName16(buffer, region.CardFileName);
    }
    // Has to follow the names: the border words start right behind the last one, and that position
    // is known only now.
    PatchOffset(buffer, border);
    WriteWordLists(buffer, m_matrix->BorderWords);
}

BCFBinaryFile::BCFBinaryFile(const DynamicBinaryMatrixInfo &background)
    : BinaryFileBase("BCF", background.BodySize), m_background(background)
{
}

std::int64_t BCFBinaryFile::BodySizeOf(const DynamicBinaryMatrixInfo &background)
{
    // The 18 bytes are what WriteBody puts before the sections: four words, two single bytes and 8
    // bytes for the two offsets.
    return 18 + background.SectionBytes();
}

void BCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    auto field = [&](std::int64_t value, const TMessageText &what) {
        // The check gets the background's name and the field's, so that a message can tell which
        // value did not fit.
        return CheckedUInt16(value, CardFileTexts::BackgroundField.Text({m_background.Name, what.Text()}));
    };
    buffer.PutUInt16(0);
    buffer.PutUInt16(field(m_background.FrameCount, CardFileTexts::Field::FrameCount));
    buffer.PutUInt16(field(static_cast<std::int64_t>(m_background.Elements.size()), CardFileTexts::Field::ElementCount));
    buffer.PutUInt16(field(static_cast<std::int64_t>(m_background.Icons.size()), CardFileTexts::Field::ImageCount));
    buffer.PutByte(CheckedByte(m_background.Speed,
                               CardFileTexts::BackgroundField.Text({m_background.Name, CardFileTexts::Field::Speed.Text()})));
    buffer.PutByte(0);
    const qsizetype elements = ReserveOffset(buffer);
    const qsizetype icons = ReserveOffset(buffer);
    WriteDynamicSections(buffer, m_background, elements, icons);
}
