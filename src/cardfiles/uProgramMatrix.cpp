/*
 * Builds the matrix info of a program: its name, its border matrices and a body size of 10 bytes
 * plus the border words, which is why the size is taken last.
 */
#include "uProgramMatrix.h"

#include "uCardContent.h"
#include "uCardFileError.h"

std::unique_ptr<BinaryMatrixInfo> ProgramMatrix::Make(const IMatrixSubject &subject,
                                                      int planeCount, const TLedRect &)
{
    const auto *program = dynamic_cast<const TCardProgram *>(&subject);
    if (!program)
        throw ECardFileError(QStringLiteral("节目二进制模型参数没有设置"));
    auto info = std::make_unique<BinaryMatrixInfo>();
    info->Name = program->Name;
    MakeBorderMatrices(program->FlashBorder, *info, planeCount);
    info->BodySize = GetWordListsSize(info->BorderWords) + 10;
    return info;
}
