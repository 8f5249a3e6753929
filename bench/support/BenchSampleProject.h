#pragma once

// A project file for the benchmarks that open one (they link the model): screens of
// 256 x 64 with programs of regions of every kind side by side, each named.
#include "uDm.h"
#include "uLedFactory.h"
#include "uProjectHandler.h"
#include "regions/uRegionFactory.h"

#include <QString>

inline void WriteSampleProject(const QString &path, int screenCount, int programsPerScreen, int regionsPerProgram)
{
    TLedFactoryList screens;
    for (int s = 0; s < screenCount; ++s) {
        auto screen = std::make_unique<TLedFactory>();
        screen->SetId(s);
        screen->MonitorInfo().SetName(QStringLiteral("Screen%1").arg(s + 1));
        screen->MonitorInfo().SetWidth(256);
        screen->MonitorInfo().SetHeight(64);
        screen->MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Dravin"));
        for (int p = 0; p < programsPerScreen; ++p) {
            std::unique_ptr<TProgramInfo> program = screen->NewProgram();
            program->SetName(QStringLiteral("Program%1").arg(p + 1));
            for (int r = 0; r < regionsPerProgram; ++r) {
                TRegionBaseInfo base;
                base.AssignName(QStringLiteral("Region%1").arg(r + 1));
                base.SetX(r * 24);
                base.SetWidth(24);
                base.SetHeight(32);
                program->Regions().Add(TRegionFactory::Create(r % 7, 64, 256, &base));
            }
            screen->Programs().Add(std::move(program));
        }
        screens.Add(std::move(screen));
    }
    Tdm db;
    TProjectHandler::Instance().Save(db, screens, path);
}
