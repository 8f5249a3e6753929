/*
 * Copies model objects into plain structures for the card-file builders, and carries results back
 * into the model. ScreenOf is the main path: it takes the screen values, has MatrixContextOf
 * prepare the colour and border services, then walks programs and their regions in list order.
 * ApplyCardFileNames relies on that order, because it pairs built entries with model entries by
 * position. ScfSourceOf, DcfSourceOf and SefPathOf gather the screen-parameter inputs, and
 * ApplyScfReadBack goes the other way with a card's reply.
 */
#include "uCardSnapshot.h"

#include "uColorFilter.h"
#include "led/uFlashBorderPatterns.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "regions/uRegionFlashBorder.h"
#include "regions/uRegionInfo.h"
#include "config/uScanSetInfo.h"
#include "config/uSystemConfigHandler.h"

#include <QFileInfo>

// Fills the context with the screen values and the services a builder calls later, so the returned
// functions must not refer to locals of this method.
TMatrixContext TCardSnapshot::MatrixContextOf(const TMonitorInfo &screen)
{
    TMatrixContext context;
    // The cast assigns just the TScreenValues part and leaves whatever else context.Screen holds
    // as constructed.
    static_cast<TScreenValues &>(context.Screen) = TScreenValues::Of(screen);
    context.Services.BackgroundColor = TColorFilter::BackgroundColor();
    // Captures nothing and copies the QList into the std::vector that the service returns.
    context.Services.LoadBorderImages = [](int thickness, int style, bool single) {
        const QList<QImage> frames = FlashBorderPatterns::LoadBorderImages(thickness, style, single);
        return std::vector<QImage>(frames.begin(), frames.end());
    };
    context.Services.Filter = TColorFilterOptions::ForScreen(screen);
    // Border frames are filtered with the picture threshold, as an option of this build.
    const TColorFilterOptions options = context.Services.Filter.WithPictureThreshold();
    // The options are captured by value because the lambda outlives this call; a reference would
    // dangle after the return.
    context.Services.FilterBorderFrame = [options](const QImage &frame) -> QImage {
        return TColorFilter::ApplyColorFilter(frame, false, false, options);
    };
    return context;
}

// An index outside the list is not an error here: ScanSet keeps its default and UserScfFile is not
// set.
TScfSource TCardSnapshot::ScfSourceOf(const TMonitorInfo &screen, const QList<TScanSetInfo> &scanSets,
                                      const TSystemConfigHandler &config)
{
    TScfSource s;
    static_cast<TScreenValues &>(s) = TScreenValues::Of(screen);
    // With three scan sets the indexes 0 to 2 pass; -1 and 3 skip the lookup, which would
    // otherwise read outside the list.
    if (s.ScanSetIndex >= 0 && s.ScanSetIndex < scanSets.size()) {
        const TScanSetInfo &set = scanSets[s.ScanSetIndex];
        // Initialised by position, so the order must match the members of TScfScanSet.
        s.ScanSet = TScfScanSet{set.RowCount, set.ScanType, set.WindingDigit, set.DecodedMode,
                                set.BitControl};
        if (s.UserScanSet)
            s.UserScfFile = config.GetScanSetScfFile(s.ScanSetIndex);
    }
    return s;
}

TDcfSource TCardSnapshot::DcfSourceOf(const TMonitorInfo &screen)
{
    const TDisplayInfo &display = screen.DisplayInfo();
    TDcfSource d;
    d.BrightnessStatus = static_cast<std::uint8_t>(screen.BrightnessStatus());
    d.TimingStatus = static_cast<std::uint8_t>(screen.TimingStatus());
    d.OcStatus = static_cast<std::uint8_t>(screen.OcStatus());
    d.AutoBright = display.AutoBright() != 0;
    d.BrightValue = display.BrightValue();
    d.EnableAutoOpenScreen = display.EnableAutoOpenScreen();
    // Only the time of day is kept from both switch times; their dates are dropped.
    d.AutoOpenScreenTime = display.AutoOpenScreenTime().time();
    d.AutoCloseScreenTime = display.AutoCloseScreenTime().time();
    d.Timing = display.Timing();
    return d;
}

QString TCardSnapshot::SefPathOf(const TMonitorInfo &screen, const TSystemConfigHandler &config)
{
    // The index is tested first, so the scan set is not asked for its kind when none is selected.
    if (screen.ScanSetIndex() < 0 || !screen.ScanSet().IsUserScanSet())
        return {};
    const QString path = config.GetScanSetSefFile(screen.ScanSetIndex());
    // Existence is checked at this moment only; the caller gets a path, not the contents.
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

TCardScreen TCardSnapshot::ScreenOf(const TLedFactory &factory)
{
    const TMonitorInfo &monitor = factory.MonitorInfo();
    TCardScreen screen;
    static_cast<TScreenValues &>(screen) = TScreenValues::Of(monitor);
    screen.Context = MatrixContextOf(monitor);
    const TProgramList &programs = factory.Programs();
    for (int i = 0; i < programs.Count(); ++i) {
        const TProgramInfo &p = *programs[i];
        TCardProgram program;
        program.Name = p.Name();
        program.PlayMode = p.PlayMode();
        // Negative intervals become 0 before the cast; -1 would otherwise turn into 4294967295
        // seconds.
        program.HeartInterval = static_cast<std::uint32_t>(std::max(p.HeartInterval(), 0));
        program.StartDateTime = p.StartDateTime();
        program.EndDateTime = p.EndDateTime();
        program.PlayWeekDays = p.GetWeekDayMask();
        program.FlashBorder = BorderSourceOf(p.GetFlashBorderOf());
        program.EnabledDynamicBackground = p.EnabledDynamicBackground();
        // Background stays null when the animated background is off, so users must test the flag
        // or the pointer.
        if (program.EnabledDynamicBackground)
            program.Background = std::make_shared<TProgramSubject>(p);
        const TRegionList &regions = p.Regions();
        for (int j = 0; j < regions.Count(); ++j) {
            const TRegionInfo &r = *regions[j];
            // Empty regions are added too, which keeps index j the same here and in the model. The
            // final {} leaves CardFileName blank for the build to assign.
            program.Regions.push_back(
                {r.Name(), r.KindNumber(), r.IsEmpty(), std::make_shared<TRegionSubject>(r, p), {}});
        }
        screen.Programs.push_back(std::move(program));
    }
    return screen;
}

// Pairs programs and regions by index, not by name, so the lists must keep their order between
// ScreenOf and this call.
void TCardSnapshot::ApplyCardFileNames(const TCardScreen &built, TLedFactory &factory)
{
    factory.SetCardFileName(built.CardFileName);
    TProgramList &programs = factory.Programs();
    // The smaller count guards both lists: with 4 model programs and 3 built ones, the first 3 get
    // names and the fourth keeps its old one.
    const int count = std::min<int>(programs.Count(), static_cast<int>(built.Programs.size()));
    for (int i = 0; i < count; ++i) {
        TProgramInfo &p = *programs[i];
        const TCardProgram &b = built.Programs[static_cast<std::size_t>(i)];
        p.SetCardFileName(b.CardFileName);
        p.SetBackgroundCardFileName(b.BackgroundCardFileName);
        TRegionList &regions = p.Regions();
        // The same bound per program, for regions added or removed since the snapshot.
        const int n = std::min<int>(regions.Count(), static_cast<int>(b.Regions.size()));
        for (int j = 0; j < n; ++j)
            regions[j]->SetCardFileName(b.Regions[static_cast<std::size_t>(j)].CardFileName);
    }
}

void TCardSnapshot::ApplyScfReadBack(const TScfReadBack &v, TMonitorInfo &screen,
                                     const QList<TScanSetInfo> &scanSets)
{
    screen.SetWidth(v.Width);
    screen.SetHeight(v.Height);
    screen.SetInterlaceControl(v.InterlaceControl);
    screen.SetColorMode(v.ColorMode);
    screen.SetColorGrayed(v.ColorGrayed);
    screen.SetDotFrequency(v.DotFrequency);
    screen.SetLineBlanking(v.LineBlanking);
    // Held by reference so that the setters act on the object the model returns, not on a copy.
    TNetWorkParameterInfo &network = screen.CommunicationParameter().NetWorkParameter();
    network.SetIp(v.Ip);
    network.SetSubnetMask(v.SubnetMask);
    network.SetGateway(v.Gateway);
    network.SetPort(v.Port);
    // The index is passed together with the list it refers to.
    screen.SetScanSetIndex(v.ScanSetIndex, scanSets);
}
