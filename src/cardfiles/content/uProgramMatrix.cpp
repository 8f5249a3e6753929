/*
 * Compiles a program's border and works out the fixed part of its file's size. The file class adds
 * the room for region names.
 */
#include "content/uProgramMatrix.h"

#include "uCardContent.h"
#include "uCardFileError.h"
#include "uCardFileTexts.h"

std::unique_ptr<BinaryMatrixInfo> ProgramMatrix::Make(const IMatrixSubject &subject,
                                                      int planeCount, const TLedRect &)
{
    const auto *program = dynamic_cast<const TCardProgram *>(&subject);
    if (!program)
        throw ECardFileError(CardFileTexts::NoProgramModel.Text());
    auto info = std::make_unique<BinaryMatrixInfo>();
    info->Name = program->Name;
    MakeBorderMatrices(program->FlashBorder, *info, planeCount);
    // Must follow MakeBorderMatrices, which supplies the words being measured. The 10 bytes are
    // the fixed part beside the words and names.
    info->BodySize = GetWordListsSize(info->BorderWords) + 10;
    return info;
}
