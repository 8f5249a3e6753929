/*
 * Compiles a program's animated background into a result ready for the file writer. The subject is
 * first narrowed to a program, then the effects manager builds the effect for the given area, and
 * the base class moves its lists and converted images into the result.
 */
#include "dynamic/uDynamicBackgroundMatrix.h"

#include "effects/uEffectsManager.h"
#include "matrices/uRegionSubject.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "uProgramInfo.h"

std::unique_ptr<BinaryMatrixInfo> DynamicBackgroundMatrix::Make(const IMatrixSubject &subject, int planeCount,
                                                                const TLedRect &area)
{
    const auto *s = dynamic_cast<const TProgramSubject *>(&subject);
    if (!s || !s->Program)
        return nullptr;
    const TProgramInfo &program = *s->Program;
    auto info = std::make_unique<DynamicBinaryMatrixInfo>();
    info->Name = program.Name();
    info->Speed = program.DynamicBackgroundSpeed();
    TakeEffect(*info,
               BuildEffect(program.Name(), [&] { return EffectsManager::Instance().MakeBackgroundEffectBinary(program, area); }),
               planeCount);
    // Measured last, once the effect's lists are in the result.
    info->BodySize = BCFBinaryFile::BodySizeOf(*info);
    return info;
}
