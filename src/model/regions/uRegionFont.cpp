/*
 * Takes a new font's face and size from the global language handler, leaving colour and styles
 * unchanged.
 */
#include "regions/uRegionFont.h"

#include "language/uLanguageHandler.h"

TRegionFont TRegionFont::LanguageDefault()
{
    TRegionFont font;
    if (const TLanguageHandler *language = TLanguageHandler::Global()) {
        font.Name = language->GetDefaultFontName();
        font.Size = language->GetDefaultFontSize();
    }
    return font;
}
