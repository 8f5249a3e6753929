/*
 * Keeps a table of effect factories by class name and creates text or background effects from it.
 * The Register methods fill the table, and the Create methods look a name up with Find and run the
 * factory of the requested kind. Table access is serialised by a mutex, which is already released
 * when a factory runs.
 */
#include "effects/uEffectRegistry.h"

#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/text/uDynamicTextEffectBase.h"
#include "effects/uEffectError.h"

TEffectRegistry &TEffectRegistry::Instance()
{
    static TEffectRegistry registry;
    return registry;
}

// Filling the table from the constructor means the standard effects are present before Instance()
// first returns, whichever thread asks first.
TEffectRegistry::TEffectRegistry() { RegisterStandardEffects(*this); }

void TEffectRegistry::RegisterText(const QString &className, TextFactory factory)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {std::move(factory), {}});
}

// The empty first member marks the name as having no text effect, so CreateText refuses it even
// though the name is registered.
void TEffectRegistry::RegisterBackground(const QString &className, BackgroundFactory factory)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {{}, std::move(factory)});
}

void TEffectRegistry::RegisterAbstract(const QString &className)
{
    std::lock_guard guard(m_lock);
    m_entries.insert(className, {});
}

// Removing a name that is not in the table does nothing. A creation that has already copied the
// entry still completes.
void TEffectRegistry::Unregister(const QString &className)
{
    std::lock_guard guard(m_lock);
    m_entries.remove(className);
}

bool TEffectRegistry::IsRegistered(const QString &className) const
{
    std::lock_guard guard(m_lock);
    return m_entries.contains(className);
}

QStringList TEffectRegistry::ClassNames() const
{
    std::lock_guard guard(m_lock);
    QStringList names = m_entries.keys();
    names.sort();
    return names;
}

// Returns a copy, so the caller can use the factories without the lock while another thread
// replaces or removes the entry.
TEffectRegistry::TEntry TEffectRegistry::Find(const QString &className) const
{
    std::lock_guard guard(m_lock);
    return m_entries.value(className);
}

namespace {

// Marked as never returning because the Create methods go straight on to call the factory, and
// calling an empty std::function would throw std::bad_function_call instead.
[[noreturn]] void NotFound(const QString &className)
{
    throw EEffectError(QStringLiteral("Class %1 not found").arg(className));
}

} // namespace

std::unique_ptr<DynamicTextEffectBase> TEffectRegistry::CreateText(const QString &className,
                                                                   const TFlashTextRegionInfo &region,
                                                                   const IEffectGlyphSource &glyphs) const
{
    const TEntry entry = Find(className);
    if (!entry.Text)
        NotFound(className);
    return entry.Text(region, glyphs);
}

std::unique_ptr<DynamicBackgroundEffectBase> TEffectRegistry::CreateBackground(
    const QString &className, const TProgramInfo *program, const TLedRect &area) const
{
    // The same error covers an unknown name, a base class and a text effect asked for as a
    // background.
    const TEntry entry = Find(className);
    if (!entry.Background)
        NotFound(className);
    return entry.Background(program, area);
}
