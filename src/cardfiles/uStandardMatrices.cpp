#include "uMatrixRegistry.h"
#include "uProgramMatrix.h"

// The builders of this library. Region builders that need rendered pages register here
// as they are added.
void RegisterStandardMatrices(TMatrixRegistry &registry)
{
    registry.Register(QStringLiteral("ProgramMatrix"), [] { return std::make_unique<ProgramMatrix>(); });
}
