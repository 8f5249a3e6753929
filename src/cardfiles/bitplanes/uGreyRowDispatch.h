#pragma once

#include <type_traits>

// Calls row(planes, blocks, keep) with the plane count (1 to 3; more count as 3), the bits of
// a level (8, otherwise 5) and whether the background must be told apart as compile-time
// constants, so that every kind of grey row is straight-line code of its own.
template <typename Row>
void DispatchGreyRow(int planes, int blocks, bool keep, Row &&row)
{
    const auto withKeep = [&](auto count, auto bits) {
        keep ? row(count, bits, std::true_type{}) : row(count, bits, std::false_type{});
    };
    const auto withBlocks = [&](auto count) {
        blocks == 8 ? withKeep(count, std::integral_constant<int, 8>{})
                    : withKeep(count, std::integral_constant<int, 5>{});
    };
    switch (planes) {
    case 1: return withBlocks(std::integral_constant<int, 1>{});
    case 2: return withBlocks(std::integral_constant<int, 2>{});
    default: return withBlocks(std::integral_constant<int, 3>{});
    }
}
