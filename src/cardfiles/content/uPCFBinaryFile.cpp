/*
 * Writes one program's file: the region count, the border and the names of the region files. The
 * constructor has the program's matrix built at once, because the body length depends on it.
 * Writing also stores each file name in its region, so it must happen before the region files are
 * added.
 */
#include "content/uPCFBinaryFile.h"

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
    // Each region adds a name of 16 bytes to the size the builder reported, so three regions add
    // 48.
    SetBodyLength(m_matrix->BodySize + 16 * static_cast<std::int64_t>(program.Regions.size()));
}

PCFBinaryFile::~PCFBinaryFile() = default;

QString PCFBinaryFile::RegionFileName(int programIndex, int regionIndex)
{
    return QStringLiteral("p%1_r%2.acf").arg(programIndex).arg(regionIndex);
}

void PCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutUInt16(CheckedUInt16(static_cast<std::int64_t>(m_program.Regions.size()),
                                   CardFileTexts::ProgramField.Text({m_program.Name, CardFileTexts::Field::RegionCount.Text()})));
    // The border's words come after the names, so their offset is not known yet. The returned
    // position is kept and patched once the names are written.
    const qsizetype border = W::WriteBorderHead(buffer, m_matrix->BorderRecord);
    // Every region is named, also one whose file will be left out.
    for (std::size_t j = 0; j < m_program.Regions.size(); ++j) {
        TCardRegion &region = m_program.Regions[j];
        region.CardFileName = RegionFileName(m_programIndex, static_cast<int>(j));
        W::WriteName16(buffer, region.CardFileName);
    }
    PatchOffset(buffer, border);
    WriteWordLists(buffer, m_matrix->BorderWords);
}
