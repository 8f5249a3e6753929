/*
 * Keeps one process-wide table of renderer factories, keyed by kind number and reached under one
 * lock.
 */
#include "regions/uRegionRenderer.h"

#include "regions/uRegionInfo.h"

#include <QHash>

#include <mutex>

namespace {

struct TFactories
{
    std::mutex Lock;
    QHash<int, TRegionRenderers::Factory> ByKind;
};

TFactories &Factories()
{
    // Built on first use, so it is ready even for a registration made during static
    // initialisation.
    static TFactories factories;
    return factories;
}

} // namespace

void TRegionRenderers::Register(TRegionKind kind, Factory factory)
{
    TFactories &f = Factories();
    std::lock_guard guard(f.Lock);
    // A second registration for the same kind replaces the first.
    f.ByKind.emplace(static_cast<int>(kind), std::move(factory));
}

void TRegionRenderers::Unregister(TRegionKind kind)
{
    TFactories &f = Factories();
    std::lock_guard guard(f.Lock);
    f.ByKind.remove(static_cast<int>(kind));
}

std::unique_ptr<IRegionRenderer> TRegionRenderers::Create(TRegionInfo &region)
{
    Factory factory;
    {
        TFactories &f = Factories();
        std::lock_guard guard(f.Lock);
        // The factory is copied out and called after the lock is released, so it may use the
        // registry itself without deadlock; an unregistered kind gives an empty function.
        factory = f.ByKind.value(region.KindNumber());
    }
    return factory ? factory(region) : nullptr;
}
