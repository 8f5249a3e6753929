#pragma once

#include "matrices/uBinaryMatrixInfo.h"
#include "uCardFileError.h"
#include "uMessageText.h"

// The record a region file was made from, as the kind it must be.
template <class Info>
const Info &RequireMatrixInfo(const BinaryMatrixInfo &info, const TMessageText &text)
{
    const auto *typed = dynamic_cast<const Info *>(&info);
    if (!typed)
        throw ECardFileError(text.Text());
    return *typed;
}
