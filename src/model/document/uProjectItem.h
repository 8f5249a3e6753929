#pragma once

class TLedFactory;
class TProgramInfo;
class TRegionInfo;

// What a node of the project tree stands for: a screen, a program of that screen, or a
// region of that program. The view keeps one per node; the document takes and answers
// them, so nothing is found by counting positions. A region item names its program and
// screen, a program item its screen.
struct TProjectItem
{
    TLedFactory *Screen = nullptr;
    TProgramInfo *Program = nullptr;
    TRegionInfo *Region = nullptr;

    static TProjectItem Of(TLedFactory *screen, TProgramInfo *program = nullptr, TRegionInfo *region = nullptr)
    {
        return {screen, program, region};
    }

    // 0 none, 1 a screen, 2 a program, 3 a region.
    int Level() const { return Region ? 3 : Program ? 2 : Screen ? 1 : 0; }
    bool IsNull() const { return Level() == 0; }
    // True when this item is Ancestor or lies below it; never for a null ancestor.
    bool IsWithin(const TProjectItem &ancestor) const
    {
        switch (ancestor.Level()) {
        case 1:
            return Screen == ancestor.Screen;
        case 2:
            return Program == ancestor.Program;
        case 3:
            return Region == ancestor.Region;
        default:
            return false;
        }
    }
    // The screen's or the program's item above this one.
    TProjectItem ScreenItem() const { return {Screen, nullptr, nullptr}; }
    TProjectItem ProgramItem() const { return {Screen, Program, nullptr}; }

    bool operator==(const TProjectItem &) const = default;
};
