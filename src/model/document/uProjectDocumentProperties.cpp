// The project document's properties: the writes of the editor's panels and dialogs, and the
// one announcement of a changed property that its views follow.
#include "document/uProjectDocument.h"

namespace {

// Builds the full item from the region's own links upward, so a handler that receives only a
// region can still name its program and screen. A region without a program gives an item with null
// program and screen, whose Level() is still 3.
TProjectItem ItemOfRegion(TRegionInfo &region)
{
    TProgramInfo *program = region.Program();
    return TProjectItem::Of(program ? program->Screen() : nullptr, program, &region);
}

} // namespace

void TProjectDocument::FollowRegionEvents()
{
    // These four members are filled before the connections below because AdoptRegion hands them to
    // regions as they stand. Each captures only the document and takes the region as its argument,
    // so one set serves all regions. As they capture this, none may be called once the document is
    // gone.
    m_onRegionPlaced = [this](TRegionInfo &region) { Q_EMIT propertyChanged(ItemOfRegion(region), TProjectProperty::Geometry); };
    m_onRegionPages = [this](TRegionInfo &region) { Q_EMIT propertyChanged(ItemOfRegion(region), TProjectProperty::Pages); };
    m_onRegionClicked = [this](TRegionInfo &region) { Q_EMIT regionActivated(ItemOfRegion(region), false); };
    m_onRegionDoubleClicked = [this](TRegionInfo &region) { Q_EMIT regionActivated(ItemOfRegion(region), true); };
    // The document hears of its own additions before any view does.
    connect(this, &TProjectDocument::replaced, this, [this] {
        // The signal names no screen, so every screen the document now holds is walked down to its
        // regions.
        for (int s = 0; s < m_screens.Count(); ++s)
            AdoptScreen(*m_screens[s]);
    });
    // A screen or program may arrive with regions already in it. Adopting it therefore covers
    // everything below it, not just the added node.
    connect(this, &TProjectDocument::screenAdded, this, [this](TLedFactory *screen) { AdoptScreen(*screen); });
    connect(this, &TProjectDocument::programAdded, this,
            [this](TLedFactory *, TProgramInfo *program) { AdoptProgram(*program); });
    connect(this, &TProjectDocument::regionAdded, this,
            [this](TLedFactory *, TProgramInfo *, TRegionInfo *region) { AdoptRegion(*region); });
}

void TProjectDocument::AdoptScreen(TLedFactory &screen)
{
    for (const auto &program : screen.Programs().Items())
        AdoptProgram(*program);
}

void TProjectDocument::AdoptProgram(TProgramInfo &program)
{
    for (const auto &region : program.Regions().Items())
        AdoptRegion(*region);
}

void TProjectDocument::AdoptRegion(TRegionInfo &region)
{
    region.SetOnBaseInfoChanged(m_onRegionPlaced);
    region.SetOnPagesChanged(m_onRegionPages);
    region.SetOnSelected(m_onRegionClicked);
    region.SetOnDoubleClicked(m_onRegionDoubleClicked);
}

// ---- the property panel's writes ------------------------------------------------------------

TFlashBorderValues TFlashBorderValues::Of(const TRegionFlashBorder &border)
{
    // The values are positional, so their order must match the fields of TFlashBorderValues.
    return {border.Enabled(), border.Style(), border.StyleIndex(), border.Speed(), border.Direction()};
}

// Writes one option into the region's model and announces it once, even when the value equals the
// old one. An item that resolves to no region changes nothing and announces nothing.
void TProjectDocument::SetRegionOption(const TProjectItem &item, TRegionOption option, int value)
{
    TRegionInfo *region = Resolve(item).Region;
    if (!region)
        return;
    TRegionBaseInfo &base = region->BaseInfo();
    TRegionDisplayInfo &display = region->DisplayInfo();
    switch (option) {
    case TRegionOption::X:
        base.SetX(value);
        break;
    case TRegionOption::Y:
        base.SetY(value);
        break;
    case TRegionOption::Width:
        base.SetWidth(value);
        break;
    case TRegionOption::Height:
        base.SetHeight(value);
        break;
    case TRegionOption::DisplayMode:
        display.SetModeIndex(value);
        break;
    case TRegionOption::DisplayStyle:
        display.SetStyle(value);
        break;
    case TRegionOption::ClearMode:
        display.SetClearMode(value);
        break;
    case TRegionOption::Speed:
        display.SetSpeed(value);
        break;
    case TRegionOption::Delay:
        display.SetDelay(value);
        break;
    case TRegionOption::ContinuousLeft:
        // Any value other than 0 switches the option on.
        display.SetContinuousLeft(value != 0);
        break;
    case TRegionOption::ContinuousUp:
        display.SetContinuousUp(value != 0);
        break;
    }
    // Views tell a moved or resized region from one that only plays differently: Width gives
    // Geometry, Speed gives Display. A new option counts as Display unless it is added here.
    const bool geometry = option == TRegionOption::X || option == TRegionOption::Y || option == TRegionOption::Width
                          || option == TRegionOption::Height;
    Q_EMIT propertyChanged(ItemOfRegion(*region), geometry ? TProjectProperty::Geometry : TProjectProperty::Display);
}

void TProjectDocument::SetFlashBorder(const TProjectItem &item, const TFlashBorderValues &values)
{
    const TProjectItem owner = Resolve(item);
    // A null item (0) or a screen (1) has no border. From level 2 up, either Region or Program is
    // set, so the next line reaches for Program only when it is there.
    if (owner.Level() < 2)
        return;
    TRegionFlashBorder &border = owner.Region ? owner.Region->GetFlashBorder() : owner.Program->FlashBorder();
    // Switching the border off leaves the stored style and index alone, whatever the values carry.
    // Speed and direction are written in both cases.
    if (values.Enabled) {
        border.SetStyle(values.Style);
        border.SetStyleIndex(values.StyleIndex);
    }
    border.SetEnabled(values.Enabled);
    border.SetSpeed(values.Speed);
    border.SetDirection(values.Direction);
    // A program's regions live inside its border, whoever shows them.
    if (!owner.Region)
        owner.Program->KeepRegionsInside();
    // Sent last, so that views read the regions after they were brought inside the new border. A
    // region's border is announced for the region, a program's for the program alone.
    Q_EMIT propertyChanged(owner.Region ? owner : owner.ProgramItem(), TProjectProperty::Border);
}

// ---- the screen's parameters -----------------------------------------------------------------

void TProjectDocument::SetScreenParams(TLedFactory &screen, const std::function<void(TMonitorInfo &)> &write)
{
    // The old values are copied out first because the callback writes into this same object, and
    // info shows the new ones afterwards.
    TMonitorInfo &info = screen.MonitorInfo();
    const int oldColorMode = info.ColorMode();
    const int oldColorGrayed = info.ColorGrayed();
    const int oldThreshold = info.Threshold();
    write(info);
    // Must stay ahead of the content updates below: directly connected views run inside this emit,
    // and the regions' content depends on what they set there.
    Q_EMIT propertyChanged(TProjectItem::Of(&screen), TProjectProperty::Screen);
    // Table items are pictures drawn in the screen's colours.
    if (info.ColorMode() != oldColorMode)
        screen.RefreshGridItems();
    // The regions show what the screen's colour filter lets through, now with its new
    // settings (the canvas gave the filter them when it showed the screen again).
    if (info.ColorMode() != oldColorMode || info.ColorGrayed() != oldColorGrayed || info.Threshold() != oldThreshold)
        for (const auto &program : screen.Programs().Items())
            for (const auto &region : program->Regions().Items())
                region->UpdateContent();
}

void TProjectDocument::RecordOpenScreen(TLedFactory &screen, quint8 value)
{
    // The earlier state is put back rather than plain false. If the flag was already up on entry,
    // it is still up on return, so an enclosing recording is not ended early.
    const bool recording = std::exchange(m_recording, true);
    screen.MonitorInfo().DisplayInfo().SetOpenScreen(value);
    m_recording = recording;
}
