#pragma once

// One laid-out page, or one line of a one-line text.
struct TRtfPageInfo
{
    int PageNumber = 0; // 1-based
    int FirstChar = 0;
    int NextChar = 0; // first character after the page
    int Height = 0;   // pixels the laid-out text uses
    int Width = 0;
    int Alignment = 0; // TVertAlignment the page was last drawn with
    bool SingleLine = false;
    double Top = 0; // where the page starts in the laid-out document
};
