#include "uLibraryArt.h"

const std::array<TCategoryArt, 10> &LibraryArt()
{
    static const std::array<TCategoryArt, 10> art{{
        {35, false, DrawArrow},
        {23, false, DrawTrafficSign},
        {33, false, DrawWeather},
        {77, false, DrawSymbol},
        {20, false, DrawFrame},
        {74, false, DrawFestive},
        {167, false, DrawPattern},
        {160, false, DrawPictogram},
        {77, true, DrawSmallAnimation},
        {105, true, DrawWideAnimation},
    }};
    return art;
}
