#pragma once

// Grey levels of a screen, as its parameters store them and the colour lists offer them.
enum TEasyColorGrayed : int {
    COLORG_NONE = 0,
    COLORG_32 = 1,
    COLORG_256 = 2
};
