#pragma once

#include "led/uLedRect.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class DynamicBackgroundEffectBase;
class DynamicTextEffectBase;
class IEffectGlyphSource;
class TFlashTextRegionInfo;
class TProgramInfo;

// The dynamic effect classes by class name ("SnowEffect", "DominoEffect"); the family
// bases are entered too but cannot be made. The standard effects are entered when the
// registry is first used, so nothing depends on static initialisation.
class TDynamicEffectRegistry
{
public:
    using TextFactory = std::function<std::unique_ptr<DynamicTextEffectBase>(
        const TFlashTextRegionInfo &, const IEffectGlyphSource &)>;
    using BackgroundFactory = std::function<std::unique_ptr<DynamicBackgroundEffectBase>(
        const TProgramInfo *, const TLedRect &)>;

    static TDynamicEffectRegistry &Instance();

    void RegisterText(const QString &className, TextFactory factory);
    void RegisterBackground(const QString &className, BackgroundFactory factory);
    // A base class: known by name, never made.
    void RegisterAbstract(const QString &className);
    void Unregister(const QString &className);
    bool IsRegistered(const QString &className) const;
    QStringList ClassNames() const;

    // Raise "Class <name> not found" (an EEffectError) when no such effect can be made.
    std::unique_ptr<DynamicTextEffectBase> CreateText(const QString &className,
                                                      const TFlashTextRegionInfo &region,
                                                      const IEffectGlyphSource &glyphs) const;
    std::unique_ptr<DynamicBackgroundEffectBase> CreateBackground(const QString &className,
                                                                  const TProgramInfo *program,
                                                                  const TLedRect &area) const;

private:
    TDynamicEffectRegistry();

    struct TEntry
    {
        TextFactory Text;
        BackgroundFactory Background;
    };
    TEntry Find(const QString &className) const;

    mutable std::mutex m_lock;
    QHash<QString, TEntry> m_entries;
};

// The effects of this layer, entered into a registry.
void RegisterStandardDynamicEffects(TDynamicEffectRegistry &registry);
