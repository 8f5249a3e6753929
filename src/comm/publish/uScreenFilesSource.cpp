/*
 * Gathers what the builders need from the screen model and configuration in Take, then turns it
 * into file bytes on request. The Build methods are const and read only the stored values, the
 * scan-parameter file being reached through its path.
 */
#include "uScreenFilesSource.h"

#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "files/uSEFBinaryFile.h"
#include "config/uSystemConfigHandler.h"

TScreenFilesSource TScreenFilesSource::Take(const TLedFactory &screen, const TSystemConfigHandler &config)
{
    const TMonitorInfo &monitor = screen.MonitorInfo();
    TScreenFilesSource source;
    source.Name = monitor.Name();
    source.Scf = TCardSnapshot::ScfSourceOf(monitor, config.ScanSets(), config);
    source.ClusterCard = config.IsGprsCardName(monitor.Name());
    // The index is tested first, so ScanSet is not asked for when the index is negative.
    source.UserScanSet = monitor.ScanSetIndex() >= 0 && monitor.ScanSet().IsUserScanSet();
    source.SefPath = TCardSnapshot::SefPathOf(monitor, config);
    source.Dcf = TCardSnapshot::DcfSourceOf(monitor);
    source.Content = TCardSnapshot::ScreenOf(screen);
    return source;
}

QByteArray TScreenFilesSource::BuildScf(const TCardFileOptions &options) const
{
    return SCFBinaryFile(Scf, ClusterCard).ToBytes(options);
}

QByteArray TScreenFilesSource::BuildSef(const TCardFileOptions &options) const
{
    // Without a path there is nothing to read, and the caller gets an empty array, which adds 0 to
    // a size total.
    if (SefPath.isEmpty())
        return {};
    return SEFBinaryFile(SefPath).ToBytes(options);
}

QByteArray TScreenFilesSource::BuildDcf(const TCardFileOptions &options) const
{
    return DCFBinaryFile(Dcf).ToBytes(options);
}
