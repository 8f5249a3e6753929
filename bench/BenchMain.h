#pragma once

// The main of every benchmark program: a private home folder, so a run leaves nothing in
// the user's, and an offscreen Qt application for the code that draws or uses sockets.
#include "led/uLedFonts.h"
#include "uRegionRenderers.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

// App is QApplication for a benchmark that shows windows.
template <typename App = QGuiApplication>
inline int RunBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("PAVIX_HOME", home.path().toUtf8());
    App app(argc, argv);
    TLedFonts::InstallSubstitutes();
    RegisterRegionRenderers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
