/*
 * Maps class names to factories that build entry-animation effects. One table of name and factory
 * pairs serves every lookup here, so an effect added to it can at once be created, tested for and
 * listed. Lookups scan the table from the front and compare names exactly, including case. A
 * created effect has no pictures yet: the caller must give it some with SetSource before asking
 * for frames.
 */
#include "uEffectRegistry.h"

#include "effects/uEffectTexts.h"
#include "uAnimateType.h"
#include "uBlinks.h"
#include "uConsecutiveMove.h"
#include "uCurtains.h"
#include "uOverlap.h"
#include "uPageTurning.h"
#include "uShapes.h"
#include "uStripes.h"
#include "uSweeps.h"
#include "uTextException.h"

#include <utility>
#include <vector>

namespace EntryAnimation {

namespace {

using Entry = std::pair<QString, TEffectRegistry::Factory>;

// Pairs a name with a captureless factory for T, which must derive from Effect and have a public
// default constructor. Nothing ties the string to the type, so a mismatched pair compiles and
// creates the wrong effect under that name.
template <typename T>
Entry Make(const char *name)
{
    return {QString::fromLatin1(name), [] { return std::unique_ptr<Effect>(new T()); }};
}

const std::vector<Entry> &Table()
{
    // The order matters beyond lookup, since ClassNames returns the names in this sequence.
    static const std::vector<Entry> table = {
        Make<Animator01>("Animator01"),
        // clang-format off
        Make<Animator49>("Animator49"), Make<Animator50>("Animator50"),
        Make<Animator51>("Animator51"), Make<Animator52>("Animator52"),
        Make<Animator06>("Animator06"), Make<Animator07>("Animator07"),
        Make<Animator08>("Animator08"), Make<Animator09>("Animator09"),
        Make<Animator10>("Animator10"), Make<Animator11>("Animator11"),
        Make<Animator12>("Animator12"), Make<Animator13>("Animator13"),
        Make<Animator14>("Animator14"), Make<Animator15>("Animator15"),
        Make<Animator16>("Animator16"), Make<Animator17>("Animator17"),
        Make<Animator18>("Animator18"),
        Make<Animator19>("Animator19"), Make<Animator20>("Animator20"),
        Make<Animator21>("Animator21"), Make<Animator22>("Animator22"),
        Make<Animator23>("Animator23"), Make<Animator24>("Animator24"),
        Make<Animator25>("Animator25"), Make<Animator26>("Animator26"),
        Make<Animator27>("Animator27"), Make<Animator28>("Animator28"),
        Make<Animator29>("Animator29"), Make<Animator30>("Animator30"),
        Make<Animator31>("Animator31"), Make<Animator32>("Animator32"),
        Make<Animator33>("Animator33"), Make<Animator34>("Animator34"),
        Make<Animator35>("Animator35"), Make<Animator36>("Animator36"),
        Make<Animator37>("Animator37"), Make<Animator38>("Animator38"),
        Make<Animator39>("Animator39"), Make<Animator40>("Animator40"),
        Make<Animator41>("Animator41"), Make<Animator42>("Animator42"),
        Make<Animator43>("Animator43"), Make<Animator44>("Animator44"),
        Make<Animator45>("Animator45"), Make<Animator46>("Animator46"),
        Make<Animator47>("Animator47"), Make<Animator48>("Animator48"),
        Make<Animator888>("Animator888"), Make<Animator889>("Animator889"),
        Make<Animator890>("Animator890"), Make<Animator891>("Animator891"),
        // clang-format on
        Make<Animator892>("Animator892"),
    };
    return table;
}

} // namespace

// Each call runs the factory again, so the caller owns a new effect that shares no frame counter
// or output with earlier ones.
std::unique_ptr<Effect> TEffectRegistry::Create(const QString &className)
{
    for (const Entry &entry : Table()) {
        // The first match wins; a second entry with the same name would never be reached here.
        if (entry.first == className)
            return entry.second();
    }
    throw TTextException(EffectTexts::ClassNotFound.Text({className}));
}

// Goes through the name, so an ordinal whose name has no entry ends in the same exception as
// Create.
std::unique_ptr<Effect> TEffectRegistry::CreateForType(int animateType)
{
    return Create(AnimateTypes::Name(animateType));
}

// Lets a caller test a name without constructing an effect or handling an exception.
bool TEffectRegistry::Contains(const QString &className)
{
    for (const Entry &entry : Table()) {
        if (entry.first == className)
            return true;
    }
    return false;
}

QStringList TEffectRegistry::ClassNames()
{
    QStringList names;
    for (const Entry &entry : Table())
        names.append(entry.first);
    return names;
}

} // namespace EntryAnimation
