// Changes of the project's structure: adding screens, programs and regions within the card
// model's limits, removing, copying and pasting, moving, renaming and cloning a screen.
#include "document/uProjectDocument.h"

#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "regions/uRegionFactory.h"

namespace {

// The place of an item in the list it belongs to.
int PositionOf(const TLedFactoryList &screens, const TProjectItem &item)
{
    // A screen is looked up in the project, a program in its screen and a region in its program,
    // so the number only means something together with the item's parent. Remove and Move both
    // work from this position; an item of no level gives -1.
    switch (item.Level()) {
    case 1:
        return screens.IndexOf(item.Screen);
    case 2:
        return item.Screen->Programs().IndexOf(item.Program);
    case 3:
        return item.Program->Regions().IndexOf(item.Region);
    default:
        return -1;
    }
}

// A new screen reaches its card the way the project's first GPRS screen does.
void TakeGprsOfProject(TLedFactory &screen, const TLedFactoryList &screens)
{
    // The first screen with the GPRS protocol wins and the search ends there. Only the GPRS
    // parameters are copied, not the protocol type; without such a screen the new one keeps its
    // own values.
    for (const auto &other : screens.Items()) {
        const TCommunicationParameter &theirs = other->MonitorInfo().CommunicationParameter();
        if (theirs.ProtocolType() == TProtocolType::Gprs) {
            screen.MonitorInfo().CommunicationParameter().GprsParameter().Assign(theirs.GprsParameter());
            return;
        }
    }
}

// The prepared or edited parameters, on the new screen already in the project. The drive
// values count only where the user saw them (not with the defaults).
void TakeNewScreenParams(TMonitorInfo &info, const TMonitorInfo &params, const TCardModelInfo &record,
                         bool withDriveValues, bool advanced)
{
    info.SetWidth(params.Width());
    info.SetHeight(params.Height());
    info.SetColorMode(params.ColorMode());
    info.SetColorGrayed(params.ColorGrayed());
    // Model, colour count, grey mode and storage size are all taken from the one table record, so
    // they agree with each other; size and colour mode above come from the edited parameters.
    info.ControlCardInfo().SetModel(record.Name);
    info.ControlCardInfo().SetColorCount(record.ColorCount);
    info.ControlCardInfo().SetGreyScale(record.GreyMode);
    info.ControlCardInfo().SetStorageSize(record.StorageSize());
    info.SetScanSetIndex(params.ScanSetIndex());
    if (withDriveValues) {
        info.SetThreshold(params.Threshold());
        info.SetDotFrequency(params.DotFrequency());
        info.SetUseAutoDotFrequency(params.UseAutoDotFrequency());
        info.SetLineBlanking(params.LineBlanking());
        info.SetUseAutoLineBlanking(params.UseAutoLineBlanking());
        info.SetInterlaceControl(params.InterlaceControl());
        info.SetGammaReviseValue(params.GammaReviseValue());
    }
    // With the defaults the advanced flag is forced off, because the drive values above were not
    // taken over either.
    info.SetUseAdvancedConfig(withDriveValues && advanced);
}

} // namespace

// ---- adding ------------------------------------------------------------------------------

void TProjectDocument::PrepareNewScreen(TMonitorInfo &params, TCardModelInfo &record) const
{
    // Without a card model table the record stays as the caller passed it in, and its maximum
    // sizes still cap the screen below.
    if (m_services.CardModels)
        m_services.CardModels->GetModel(0, record);
    // The starting size is 1024 x 128 or the card's maximum where that is smaller: a card limited
    // to 512 x 256 starts at 512 x 128.
    params.SetWidth(qMin(1024, record.MaxWidth));
    params.SetHeight(qMin(128, record.MaxHeight));
    params.SetColorMode(0);
    params.SetColorGrayed(0);
    params.ControlCardInfo().SetModel(record.Name);
    params.SetScanSetIndex(0);
}

// Parameters are prepared and, unless the defaults are wanted, shown to the user before anything
// is created. The project changes only from the Add call onwards, so leaving the editor needs no
// undoing.
TProjectOutcome TProjectDocument::AddScreen(bool useDefaults)
{
    // Ids count from 0 and follow the position in the list: with two screens present the new one
    // gets 2. RemoveObject renumbers to keep it so.
    const int id = m_screens.Count();
    const QString name = m_names.NewScreen(m_screens);
    TCardModelInfo record;
    TMonitorInfo params;
    PrepareNewScreen(params, record);
    bool advanced = false;
    if (!useDefaults) {
        const QString caption =
            m_texts.Text(QStringLiteral("TdlgMonitorSetting"), QStringLiteral("Caption"), QStringLiteral("屏幕参数"))
            + QStringLiteral(" - ") + name;
        // The editor is told whether the project already has a screen. If it returns false the
        // outcome is empty, with neither Done nor Problems set; with no editor installed the
        // prepared values are used as they are.
        if (m_newScreenEditor && !m_newScreenEditor(caption, !m_screens.IsEmpty(), params, advanced))
            return {};
        // The user may have picked another model or other colours, so the record from the
        // preparation is looked up again. The colour mode counts from 0 and the lookup takes a
        // number of colours: mode 0 asks for 1, mode 2 for 3.
        if (m_services.CardModels)
            m_services.CardModels->FindModel(params.ControlCardInfo().Model(), params.ColorMode() + 1,
                                             params.ColorGrayed(), record);
    }

    auto created = std::make_unique<TLedFactory>();
    // The reference is taken before the pointer is moved into the list; it stays valid because the
    // move hands over ownership and leaves the object where it is.
    TLedFactory &screen = *created;
    screen.SetId(id);
    // This runs before the screen joins the list, so only the screens already in the project are
    // searched.
    TakeGprsOfProject(screen, m_screens);
    const int index = m_screens.Add(std::move(created));
    screen.MonitorInfo().SetName(name);
    TakeNewScreenParams(screen.MonitorInfo(), params, record, !useDefaults, advanced);
    // Listeners are told last, when the name, size and card values are in place for them to read.
    Q_EMIT screenAdded(&screen, index);

    TProjectOutcome outcome;
    outcome.Done = true;
    outcome.Item = outcome.Select = TProjectItem::Of(&screen);
    return outcome;
}

TProjectOutcome TProjectDocument::AddProgram(const TProjectItem &selected, int zoom)
{
    const TProjectItem target = Resolve(selected);
    // A program needs a screen, so an empty project first gets one through the editor. If the user
    // cancels there, the program is dropped too, without a message.
    if (m_screens.IsEmpty() && !AddScreen(false).Done)
        return {};
    TLedFactory *screen = target.IsNull() ? m_screens.First() : target.Screen;
    TProjectOutcome outcome;
    // The limits answer with a list of problems, and an empty list means one more program fits. A
    // refusal goes back to the caller with Done unset.
    outcome.Problems = m_limits.Programs(*screen, 1);
    if (!outcome.Problems.isEmpty())
        return outcome;
    std::unique_ptr<TProgramInfo> created = screen->NewProgram();
    TProgramInfo &program = *created;
    program.SetName(m_names.NewProgram(*screen));
    program.SetZoom(zoom);
    program.SetVisible(false);
    const int index = screen->Programs().Add(std::move(created));
    Q_EMIT programAdded(screen, &program, index);
    outcome.Done = true;
    outcome.Item = outcome.Select = TProjectItem::Of(screen, &program);
    return outcome;
}

// Finds the program a new region goes into, adding a screen or program where needed. A null result
// means there is none: either the user cancelled the new screen and outcome stays empty, or the
// limits refused the program and outcome carries the problems.
TProjectItem TProjectDocument::TargetProgram(const TProjectItem &selected, int zoom, TProjectOutcome &outcome)
{
    // The screen whose first program takes the region, after a program is added to it
    // where it has none; null when nothing is to be added.
    TLedFactory *screen = nullptr;
    TProjectItem programSelected;
    if (m_screens.IsEmpty()) {
        if (!AddScreen(false).Done)
            return {};
        screen = m_screens.First();
    } else if (m_screens.Count() == 1 && m_screens.First()->Programs().IsEmpty()) {
        // With a single screen that has no program there is only one possible place, whatever is
        // selected.
        screen = m_screens.First();
        programSelected = selected;
    } else if (selected.Level() >= 2) {
        // A selected program takes the region itself; for a selected region it is the program
        // around it.
        return selected.ProgramItem();
    } else {
        // With a screen selected, or nothing at all, the region goes to the first program of that
        // screen or of the project's first screen.
        screen = selected.IsNull() ? m_screens.First() : selected.Screen;
        programSelected = TProjectItem::Of(screen);
        // Reached without a selection only when there are several screens, the first of them
        // empty; the views are asked to select that screen before a program is added to it.
        if (selected.IsNull() && screen->Programs().IsEmpty())
            Q_EMIT selectRequested(programSelected);
    }
    if (screen->Programs().IsEmpty()) {
        const TProjectOutcome added = AddProgram(programSelected, zoom);
        if (!added.Done) {
            outcome.Problems = added.Problems;
            return {};
        }
    }
    // This is either the program just added or the one that was already first; the check above
    // makes sure the list is not empty.
    return TProjectItem::Of(screen, screen->Programs().First());
}

TProjectOutcome TProjectDocument::AddRegion(const TProjectItem &selected, int kind, int zoom)
{
    TProjectOutcome outcome;
    // This step may already add a screen or a program, so the limits for the region are asked
    // afterwards, on the place it really goes to.
    const TProjectItem target = TargetProgram(Resolve(selected), zoom, outcome);
    if (target.IsNull())
        return outcome;
    TLedFactory &screen = *target.Screen;
    TProgramInfo &program = *target.Program;
    outcome.Problems = m_limits.NewRegion(screen, program, kind);
    if (!outcome.Problems.isEmpty())
        return outcome;

    // The region fills the largest square of the program the screen shows.
    TRegionBaseInfo base;
    base.AssignName(m_names.NewRegion(program, kind));
    base.SetX(0);
    base.SetY(0);
    // Without a current program the region is a square of the screen's height at the top left
    // corner: on a 256 x 64 screen, 64 x 64 at 0,0.
    int side = screen.MonitorInfo().Height();
    if (TProgramInfo *current = screen.GetCurrentProgram()) {
        side = current->GetMaxSquareSide();
        base.SetX(current->GetInnerRect().left());
        base.SetY(current->GetInnerRect().top());
    }
    base.SetWidth(side);
    base.SetHeight(side);
    std::unique_ptr<TRegionInfo> created =
        TRegionFactory::Create(kind, screen.MonitorInfo().Height(), screen.MonitorInfo().Width(), &base);
    if (!created)
        return {};
    // The colour mode has to be set before AppendRegion, which lays out the content.
    created->SetColorMode(screen.MonitorInfo().ColorMode());
    return AppendRegion(target, std::move(created));
}

// The common end of adding and pasting a region. It takes ownership and checks nothing: the
// callers have asked the limits, and both the target's program and the region must not be null.
TProjectOutcome TProjectDocument::AppendRegion(const TProjectItem &target, std::unique_ptr<TRegionInfo> created)
{
    TRegionInfo &region = *created;
    const int index = target.Program->Regions().Add(std::move(created));
    // The views make its node and canvas first: its content is laid out onto that canvas.
    Q_EMIT regionAdded(target.Screen, target.Program, &region, index);
    region.UpdateContent();
    TProjectOutcome outcome;
    outcome.Done = true;
    outcome.Item = outcome.Select = TProjectItem::Of(target.Screen, target.Program, &region);
    return outcome;
}

// ---- removing ----------------------------------------------------------------------------

bool TProjectDocument::CanRemove(const TProjectItem &item) const
{
    // The same rule as in Remove: programs and regions can always go, a screen only while another
    // one remains.
    const int level = Resolve(item).Level();
    return level == 2 || level == 3 || (level == 1 && m_screens.Count() > 1);
}

// Does the bare removal, without question or limit; index must be the item's place in its own
// list. The signal before carries the live object, the one after only its parents and the index,
// since the object is gone by then.
void TProjectDocument::RemoveObject(const TProjectItem &item, int index)
{
    switch (item.Level()) {
    case 1:
        Q_EMIT screenAboutToBeRemoved(item.Screen, index);
        // The current screen is cleared before the deletion, whichever screen goes, so that it
        // cannot point to a deleted one.
        SetCurrentScreen(nullptr);
        m_screens.Delete(index);
        // The screens after it move up one place, and their ids with them.
        for (int i = index; i < m_screens.Count(); ++i)
            m_screens[i]->SetId(i);
        // Sent after the renumbering, so listeners find ids equal to positions: with index 1 of
        // three removed, the former id 2 is now 1.
        Q_EMIT screenRemoved(index);
        break;
    case 2:
        Q_EMIT programAboutToBeRemoved(item.Screen, item.Program, index);
        item.Screen->Programs().Delete(index);
        Q_EMIT programRemoved(item.Screen, index);
        break;
    case 3:
        Q_EMIT regionAboutToBeRemoved(item.Screen, item.Program, item.Region, index);
        item.Program->Regions().Delete(index);
        Q_EMIT regionRemoved(item.Screen, item.Program, index);
        break;
    default:
        break;
    }
}

TProjectOutcome TProjectDocument::Remove(const TProjectItem &item, const TConfirm &confirm)
{
    const TProjectItem target = Resolve(item);
    if (target.IsNull())
        return {};
    TProjectOutcome outcome;
    // Tested before the question, so the user is not asked to confirm something that is then
    // refused.
    if (target.Level() == 1 && m_screens.Count() <= 1) {
        outcome.Problems << m_texts.Form(QStringLiteral("Messages.WarnOnDeleteOneMonitor"),
                                         QStringLiteral("不能删除，工程必须至少存在一个屏幕！"));
        return outcome;
    }
    // An empty confirm function means removing without asking. A "no" returns with Done unset and
    // no problems.
    if (confirm
        && !confirm(m_texts.Form(QStringLiteral("Messages.ConfDeleteProgramListNode"), QStringLiteral("确认要删除吗？"))))
        return outcome;
    // The copy source never outlives what it points to, also when an ancestor goes.
    if (m_copySource.IsWithin(target))
        m_copySource = {};
    // Must be taken while the item still exists; the choice of the next selection needs it after
    // the removal.
    const int position = PositionOf(m_screens, target);
    RemoveObject(target, position);
    outcome.Done = true;
    // The sibling that took its place, else the one before; the parent without siblings.
    const auto at = [position](int count) { return qMin(position, count - 1); };
    // The removed object must not be touched from here on; only the level and the parents are
    // used. Removing position 2 of three leaves two, so min(2, 1) selects position 1; removing
    // position 0 selects the new 0.
    switch (target.Level()) {
    case 1:
        outcome.Select = TProjectItem::Of(m_screens[at(m_screens.Count())]);
        break;
    case 2: {
        const TProgramList &programs = target.Screen->Programs();
        outcome.Select = programs.IsEmpty() ? target.ScreenItem()
                                            : TProjectItem::Of(target.Screen, programs[at(programs.Count())]);
        break;
    }
    default: {
        const TRegionList &regions = target.Program->Regions();
        outcome.Select = regions.IsEmpty()
                             ? target.ProgramItem()
                             : TProjectItem::Of(target.Screen, target.Program, regions[at(regions.Count())]);
        break;
    }
    }
    return outcome;
}

// ---- copy and paste ----------------------------------------------------------------------

void TProjectDocument::Copy(const TProjectItem &item)
{
    // Only a reference to the source is kept, not a snapshot, so a paste clones it as it is at
    // that time. Copying a screen is ignored and leaves the earlier source in place.
    const TProjectItem source = Resolve(item);
    if (source.Level() == 2 || source.Level() == 3)
        m_copySource = source;
}

bool TProjectDocument::CanPaste(const TProjectItem &target) const
{
    const TProjectItem into = Resolve(target);
    // The source must still be in the project and on the same screen as the target; nothing is
    // pasted from one screen to another. Paste repeats these tests, so the two have to be changed
    // together.
    if (into.IsNull() || !Contains(m_copySource) || m_copySource.Screen != into.Screen)
        return false;
    // A copied program can go onto any item of its screen, a copied region needs a program or
    // region to go into.
    return m_copySource.Level() == 2 || into.Level() >= 2;
}

TProjectOutcome TProjectDocument::Paste(const TProjectItem &target)
{
    const TProjectItem into = Resolve(target);
    if (into.IsNull() || !Contains(m_copySource) || m_copySource.Screen != into.Screen)
        return {};
    // With a region selected, the copy joins the program around it.
    if (m_copySource.Level() == 3)
        return into.Level() >= 2 ? PasteRegion(into.ProgramItem()) : TProjectOutcome();
    return PasteProgram(into.ScreenItem());
}

TProjectOutcome TProjectDocument::PasteRegion(const TProjectItem &target)
{
    const TRegionInfo &source = *m_copySource.Region;
    TLedFactory &screen = *target.Screen;
    TProjectOutcome outcome;
    outcome.Problems = m_limits.NewRegion(screen, *target.Program, source.KindNumber());
    if (!outcome.Problems.isEmpty())
        return outcome;
    std::unique_ptr<TRegionInfo> clone = source.Clone();
    // The name is made against the regions of the target program, which may be another one than
    // the source's.
    clone->BaseInfo().AssignName(m_names.MakeClone(source.Name(), TProjectNames::NamesOf(*target.Program)));
    clone->SetColorMode(screen.MonitorInfo().ColorMode());
    return AppendRegion(target, std::move(clone));
}

TProjectOutcome TProjectDocument::PasteProgram(const TProjectItem &target)
{
    const TProgramInfo &source = *m_copySource.Program;
    TLedFactory &screen = *target.Screen;
    TProjectOutcome outcome;
    // The source itself is handed to the limits rather than a count of one as in AddProgram,
    // because its regions come along.
    outcome.Problems = m_limits.PastedProgram(screen, source);
    if (!outcome.Problems.isEmpty())
        return outcome;
    std::unique_ptr<TProgramInfo> clone = source.Clone();
    const TMonitorInfo &info = screen.MonitorInfo();
    // Screen, size, colour mode and name are all settled before the clone joins the list, so
    // programAdded announces a finished program.
    clone->SetScreen(&screen);
    clone->SetScreenSize(info.Width(), info.Height());
    for (const auto &region : clone->Regions().Items()) {
        region->SetColorMode(info.ColorMode());
        region->UpdateImageBounds();
    }
    clone->SetVisible(false);
    clone->SetName(m_names.MakeClone(source.Name(), TProjectNames::NamesOf(screen)));
    TProgramInfo &program = *clone;
    const int index = screen.Programs().Add(std::move(clone));
    Q_EMIT programAdded(&screen, &program, index);
    outcome.Done = true;
    outcome.Item = outcome.Select = TProjectItem::Of(&screen, &program);
    return outcome;
}

// ---- moving, renaming, cloning -------------------------------------------------------------

TProjectOutcome TProjectDocument::Move(const TProjectItem &item, int step)
{
    const TProjectItem target = Resolve(item);
    TProjectOutcome outcome;
    if (target.IsNull()) {
        outcome.Problems << m_texts.Form(QStringLiteral("Messages.AskToSelectOneTreeNode"),
                                         QStringLiteral("请选择一个节点！"));
        return outcome;
    }
    const int level = target.Level();
    // Screens keep their order; asking to move one does nothing and reports no problem.
    if (level != 2 && level != 3)
        return outcome;
    const int from = PositionOf(m_screens, target);
    const int to = from + step;
    const int count = level == 2 ? target.Screen->Programs().Count() : target.Program->Regions().Count();
    // A step beyond either end is ignored silently: with three programs, position 2 and step 1
    // give 3, which is out of range.
    if (to < 0 || to >= count)
        return outcome;
    if (level == 2) {
        Q_EMIT programAboutToBeMoved(target.Screen, from, to);
        // The two places are swapped. For a step of 1 or -1 that equals a move; with a larger step
        // the items in between would stay where they are.
        target.Screen->Programs().Exchange(from, to);
        Q_EMIT programMoved(target.Screen, from, to);
    } else {
        target.Program->Regions().Exchange(from, to);
        Q_EMIT regionMoved(target.Screen, target.Program, from, to);
    }
    // An exchange tells no list handler: the play order is a change all the same.
    MarkChanged();
    outcome.Done = true;
    outcome.Select = target;
    return outcome;
}

TProjectOutcome TProjectDocument::Rename(const TProjectItem &item, const QString &text)
{
    const TProjectItem target = Resolve(item);
    if (text.isEmpty())
        return {};
    TProjectOutcome outcome;
    switch (target.Level()) {
    case 1:
        // Screens go their own way, since their names must be unique in the project and may belong
        // to a cluster card.
        return RenameScreen(*target.Screen, text);
    case 2:
        // An unchanged name sends no signal and leaves Done unset, so the caller can tell that
        // nothing happened.
        if (text == target.Program->Name())
            return outcome;
        target.Program->SetName(text);
        Q_EMIT programRenamed(target.Screen, target.Program);
        break;
    case 3:
        if (text == target.Region->Name())
            return outcome;
        target.Region->SetName(text);
        Q_EMIT regionRenamed(target.Screen, target.Program, target.Region);
        break;
    default:
        return outcome;
    }
    outcome.Done = true;
    return outcome;
}

TProjectOutcome TProjectDocument::RenameScreen(TLedFactory &screen, const QString &text)
{
    TProjectOutcome outcome;
    // The old name is kept as a copy, since the cluster card is looked up by it.
    const QString old = screen.MonitorInfo().Name();
    if (text == old)
        return outcome;
    for (const auto &other : m_screens.Items()) {
        // The comparison is exact and case-sensitive: "Wall" and "wall" count as different names.
        // The screen itself is left out.
        if (other.get() != &screen && other->MonitorInfo().Name() == text) {
            outcome.Problems << m_texts.Form(QStringLiteral("ScreeNameRepeat"), QStringLiteral("屏幕名称不允许重复!"));
            return outcome;
        }
    }
    // A cluster card of that name is renamed with the screen, and the project saved at
    // once, so the cluster and the project do not part.
    TSystemConfigHandler *config = m_services.Config;
    if (config && config->IsGprsCardName(old)) {
        // The card is renamed first; if that fails, the screen keeps its old name and the two
        // still match.
        if (!config->RenameGprsCard(old, text))
            return outcome;
        // This only asks the caller to save; nothing is written here.
        outcome.SaveNow = true;
    }
    screen.MonitorInfo().SetName(text);
    Q_EMIT screenRenamed(&screen);
    outcome.Done = true;
    return outcome;
}

TProjectOutcome TProjectDocument::CloneScreen(TLedFactory *screen)
{
    // The pointer is looked up in the list before it is used, so null or a screen of another
    // project gives an empty outcome.
    if (!screen || !m_screens.Contains(screen))
        return {};
    std::unique_ptr<TLedFactory> clone = screen->Clone();
    // As in AddScreen, the id is the count before adding, which is the next free position.
    clone->SetId(m_screens.Count());
    clone->MonitorInfo().SetName(m_names.MakeClone(screen->MonitorInfo().Name(), TProjectNames::NamesOf(m_screens)));
    TLedFactory &added = *clone;
    const int index = m_screens.Add(std::move(clone));
    Q_EMIT screenAdded(&added, index);
    TProjectOutcome outcome;
    outcome.Done = true;
    outcome.Item = TProjectItem::Of(&added);
    // Its first region, else its first program, else the screen itself.
    outcome.Select = outcome.Item;
    if (!added.Programs().IsEmpty()) {
        TProgramInfo *program = added.Programs().First();
        // A null region makes this an item for the program itself.
        outcome.Select = TProjectItem::Of(&added, program,
                                          program->Regions().IsEmpty() ? nullptr : program->Regions().First());
    }
    return outcome;
}
