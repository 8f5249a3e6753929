/*
 * Maps effect class names to factories and makes effects through them. Each entry holds a text
 * factory, a background factory or neither, and the matching Create method raises an error when
 * its factory is empty. One mutex guards the table; creation copies the entry under the lock and
 * calls the factory after releasing it, so a slow factory does not hold up other threads and may
 * itself use the registry.
 */
#include "effects/uDynamicEffectRegistry.h"

#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/text/uDynamicTextEffectBase.h"
#include "effects/uEffectError.h"
#include "effects/uEffectTexts.h"

TDynamicEffectRegistry &TDynamicEffectRegistry::Instance()
{
    static TDynamicEffectRegistry registry;
    return registry;
}

// The registry passes itself along because Instance() must not be entered again while its static
// object is still being constructed.
TDynamicEffectRegistry::TDynamicEffectRegistry() { RegisterStandardDynamicEffects(*this); }

// Registering a name again replaces its whole entry: a text factory entered over a background one
// leaves the name without a background factory.
void TDynamicEffectRegistry::RegisterText(const QString &className, TextFactory factory)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {std::move(factory), {}});
}

void TDynamicEffectRegistry::RegisterBackground(const QString &className, BackgroundFactory factory)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {{}, std::move(factory)});
}

// With both factories empty, IsRegistered answers true while both Create methods raise the
// not-found error.
void TDynamicEffectRegistry::RegisterAbstract(const QString &className)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {});
}

void TDynamicEffectRegistry::Unregister(const QString &className)
{
    std::lock_guard guard(m_lock);
    m_entries.remove(className);
}

bool TDynamicEffectRegistry::IsRegistered(const QString &className) const
{
    std::lock_guard guard(m_lock);
    return m_entries.contains(className);
}

QStringList TDynamicEffectRegistry::ClassNames() const
{
    std::lock_guard guard(m_lock);
    QStringList names = m_entries.keys();
    // QHash returns its keys in no fixed order, so sorting keeps the answer the same from run to
    // run.
    names.sort();
    return names;
}

// An unknown name yields an entry with two empty factories, so callers need no separate check for
// it.
TDynamicEffectRegistry::TEntry TDynamicEffectRegistry::Find(const QString &className) const
{
    std::lock_guard guard(m_lock);
    return m_entries.value(className);
}

namespace {

[[noreturn]] void NotFound(const QString &className)
{
    throw EEffectError(EffectTexts::ClassNotFound.Text({className}));
}

} // namespace

std::unique_ptr<DynamicTextEffectBase> TDynamicEffectRegistry::CreateText(const QString &className,
                                                                          const TFlashTextRegionInfo &region,
                                                                          const IEffectGlyphSource &glyphs) const
{
    const TEntry entry = Find(className);
    if (!entry.Text)
        NotFound(className);
    return entry.Text(region, glyphs);
}

std::unique_ptr<DynamicBackgroundEffectBase> TDynamicEffectRegistry::CreateBackground(
    const QString &className, const TProgramInfo *program, const TLedRect &area) const
{
    const TEntry entry = Find(className);
    if (!entry.Background)
        NotFound(className);
    return entry.Background(program, area);
}
