#pragma once

#include <type_traits>

// Calls row(planes, natural) with the plane count (1 to 3; more count as 3) and the "Z7"
// word order as compile-time constants, so that every kind of palette row is straight-line
// code of its own.
template <typename Row>
void DispatchPaletteRow(int planes, bool natural, Row &&row)
{
    const auto withOrder = [&](auto count) {
        natural ? row(count, std::true_type{}) : row(count, std::false_type{});
    };
    switch (planes) {
    case 1: return withOrder(std::integral_constant<int, 1>{});
    case 2: return withOrder(std::integral_constant<int, 2>{});
    default: return withOrder(std::integral_constant<int, 3>{});
    }
}
