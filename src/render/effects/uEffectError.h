#pragma once

#include "uTextException.h"

// A dynamic effect that cannot be made or built: a style without an effect class, an area
// too small for the effect, counts the card files cannot hold. The preview shows the still
// picture instead; a card build stops with the text.
class EEffectError : public TTextException
{
public:
    using TTextException::TTextException;
};
