#pragma once

#include "uMatrixBase.h"

#include <functional>
#include <memory>

class DynamicEffect;

// What the dynamic text and background builders share: the effect's card lists taken
// into the result, every element image converted into card words (in image order, the
// order of the image records), and the effect kept alive with the result.
class DynamicEffectMatrix : public MatrixBase
{
protected:
    // Runs Make (which creates the effect and builds its lists) and turns any error of the
    // effect into a card-file error with the effect's own text.
    static std::shared_ptr<DynamicEffect> BuildEffect(const std::function<std::unique_ptr<DynamicEffect>()> &make);
    void TakeEffect(DynamicBinaryMatrixInfo &info, std::shared_ptr<DynamicEffect> effect, int planeCount) const;
};
