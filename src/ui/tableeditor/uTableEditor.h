#pragma once

#include "services/uLattora.h"

// The table editor of the program, installed at start as the one TLattora reaches: with
// editing asked it shows the table editor dialog on the grid file (a new table, or one
// filled from the given cells, when the file does not exist yet), saves the file on OK
// and hands the rendering to the callback; without editing it only renders.
class TTableEditor
{
public:
    static void Install();
    static int Run(const TLattora::TRequest &request, const TLattora::TBitmapHandler &callback);
};
