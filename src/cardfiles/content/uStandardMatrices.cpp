/*
 * Fills a registry with factories, each stored under a string name. Every factory is a lambda
 * without captures that makes a new builder on the heap each time it is called, so no two calls
 * hand out the same object. A builder therefore needs a default constructor and must convert to
 * what the registry's factories return. The names are ordinary strings the compiler does not
 * compare with the classes, so renaming a class leaves its key as it was.
 */
#include "clock/uClockMatrix.h"
#include "clock/uDialMatrix.h"
#include "clock/uTempretureMatrix.h"
#include "clock/uTimingMatrix.h"
#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "matrices/uMatrixRegistry.h"
#include "content/uProgramMatrix.h"
#include "pages/uTeleTextMatrix.h"
#include "pages/uTextMatrix.h"

// The builders of this library. Region builders that need rendered pages register here
// as they are added.
void RegisterStandardMatrices(TMatrixRegistry &registry)
{
    registry.Register(QStringLiteral("ProgramMatrix"), [] { return std::make_unique<ProgramMatrix>(); });
    registry.Register(QStringLiteral("TextMatrix"), [] { return std::make_unique<TextMatrix>(); });
    registry.Register(QStringLiteral("TeleTextMatrix"), [] { return std::make_unique<TeleTextMatrix>(); });
    registry.Register(QStringLiteral("ClockMatrix"), [] { return std::make_unique<ClockMatrix>(); });
    registry.Register(QStringLiteral("DialMatrix"), [] { return std::make_unique<DialMatrix>(); });
    registry.Register(QStringLiteral("TimingMatrix"), [] { return std::make_unique<TimingMatrix>(); });
    registry.Register(QStringLiteral("TempretureMatrix"), [] { return std::make_unique<TempretureMatrix>(); });
    registry.Register(QStringLiteral("DynamicTextMatrix"), [] { return std::make_unique<DynamicTextMatrix>(); });
    registry.Register(QStringLiteral("DynamicBackgroundMatrix"),
                      [] { return std::make_unique<DynamicBackgroundMatrix>(); });
}
