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
    int Level() const
    {
        return Region    ? 3
               : Program ? 2
               : Screen  ? 1
                         : 0;
    }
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

// A region option the property panel edits: the base values (the model keeps the region
// inside its program) and the display options. Checks are 0 or 1, the speed 1 to 20. The
// panel's tags follow this order.
enum class TRegionOption : int {
    X,
    Y,
    Width,
    Height,
    DisplayMode,
    DisplayStyle,
    ClearMode,
    Speed,
    Delay,
    ContinuousLeft,
    ContinuousUp,
};

// What about an item changed, as the project document announces it to its views.
enum class TProjectProperty : int {
    // The screen's parameters: size, colours, card model, link.
    Screen,
    // What the card answered of itself (its model, its capacity): the screen's card record.
    Card,
    // A region's place and size (also when the canvas moved it).
    Geometry,
    // A region's display options.
    Display,
    // A program's or region's moving border.
    Border,
    // A region's content was laid out again: its pages, and the files it shows.
    Pages,
};
