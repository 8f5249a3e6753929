/*
 * Keeps one screen consistent from its monitor settings down to its regions. Size and colour mode
 * changes arrive through callbacks from the monitor info and are passed on to every program. One
 * change handler is shared by the screen, its monitor info and its program list, and the screen
 * list hands its own handler to its screens in the same way.
 */
#include "uLedFactory.h"

#include "regions/uPictureRegionInfo.h"

TLedFactory::TLedFactory() : m_monitorInfo(std::make_unique<TMonitorInfo>())
{
    // Both callbacks capture this, so the screen must stay at one address; its copy operations are
    // deleted.
    m_monitorInfo->SetOnColorModeChanged([this](int mode) { ColorModeChanged(mode); });
    m_monitorInfo->SetOnSizeChanged([this](TMonitorInfo &) { SizeChanged(); });
}

TLedFactory::~TLedFactory() = default;

void TLedFactory::SetOnChanged(TChangedHandler handler)
{
    // The first two receive copies and only the last call moves the handler; moving it sooner
    // would leave nothing reliable for the later ones.
    m_onChanged = handler;
    m_monitorInfo->SetOnChanged(handler);
    m_programs.SetOnChanged(std::move(handler));
}

TProgramInfo *TLedFactory::GetCurrentProgram() const
{
    if (m_programs.IsEmpty())
        return nullptr;
    // SetCurrentProgramIndex stores any number unchecked, so the range is tested here: with three
    // programs, -1 or 3 gives program 0.
    if (m_currentProgramIndex < 0 || m_currentProgramIndex >= m_programs.Count())
        return m_programs[0];
    return m_programs[m_currentProgramIndex];
}

void TLedFactory::SetPreviewing(bool value)
{
    if (value == m_previewing)
        return;
    if (TProgramInfo *program = GetCurrentProgram())
        program->SetPreviewing(value);
    // The flag changes even when there is no program to tell.
    m_previewing = value;
}

void TLedFactory::RefreshCurrentProgram()
{
    if (TProgramInfo *program = GetCurrentProgram())
        program->Refresh();
}

void TLedFactory::RefreshGridItems()
{
    for (const auto &program : m_programs.Items())
        for (const auto &region : program->Regions().Items())
            if (auto *picture = dynamic_cast<TPictureRegionInfo *>(region.get()))
                picture->RenderGridItems(-1);
}

void TLedFactory::FitToScreenSize()
{
    const int w = m_monitorInfo->Width();
    const int h = m_monitorInfo->Height();
    for (const auto &program : m_programs.Items()) {
        program->SetZoom(1);
        program->SetScreenSize(w, h);
        for (const auto &region : program->Regions().Items()) {
            region->BaseInfo().SetX(0);
            region->BaseInfo().SetY(0);
            region->BaseInfo().SetWidth(w);
            region->BaseInfo().SetHeight(h);
        }
    }
}

void TLedFactory::SizeChanged()
{
    // Programs and their regions follow the screen, so no region is left outside it.
    for (const auto &program : m_programs.Items())
        program->SetScreenSize(m_monitorInfo->Width(), m_monitorInfo->Height());
}

void TLedFactory::ColorModeChanged(int mode)
{
    for (const auto &program : m_programs.Items())
        for (const auto &region : program->Regions().Items()) {
            // The mode is set first, so a picture region's UpdateContent runs with the new one.
            region->SetColorMode(mode);
            if (region->Kind() == TRegionKind::Picture)
                region->UpdateContent();
        }
}

void TLedFactory::KeepNewFiles()
{
    for (const auto &program : m_programs.Items())
        program->KeepNewFiles();
}

std::unique_ptr<TProgramInfo> TLedFactory::NewProgram() const
{
    // This constructor takes height before width, the reverse of SetScreenSize.
    auto program = std::make_unique<TProgramInfo>(m_monitorInfo->Height(), m_monitorInfo->Width());
    program->SetScreen(const_cast<TLedFactory *>(this));
    return program;
}

TLedFactoryList::TLedFactoryList()
{
    OnItemAdded = [this](TLedFactory *screen) {
        // The list reports the addition before the new screen gets the handler.
        RaiseChanged(m_onChanged, this);
        screen->SetOnChanged(m_onChanged);
    };
    OnItemRemoving = [this](TLedFactory *) { RaiseChanged(m_onChanged, this); };
}

void TLedFactoryList::SetOnChanged(TChangedHandler handler)
{
    m_onChanged = std::move(handler);
    for (const auto &screen : Items())
        screen->SetOnChanged(m_onChanged);
}
