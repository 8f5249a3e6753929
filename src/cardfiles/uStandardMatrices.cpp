#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "uMatrixRegistry.h"
#include "uProgramMatrix.h"

// The builders of this library. Region builders that need rendered pages register here
// as they are added.
void RegisterStandardMatrices(TMatrixRegistry &registry)
{
    registry.Register(QStringLiteral("ProgramMatrix"), [] { return std::make_unique<ProgramMatrix>(); });
    registry.Register(QStringLiteral("DynamicTextMatrix"), [] { return std::make_unique<DynamicTextMatrix>(); });
    registry.Register(QStringLiteral("DynamicBackgroundMatrix"),
                      [] { return std::make_unique<DynamicBackgroundMatrix>(); });
}
