#pragma once

#include "uKeptBlocks.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// An allocator whose containers leave new elements of plain types as they come (resize
// does not clear them first), for word lists that are written whole right after they are
// sized: a large screen's words are not written twice. Values given explicitly (a size and
// a value, a list) are stored as with any vector. Large lists freed during a build are kept
// for the next list of their size (TKeptBlocks).
template <typename T>
class TNoFillAllocator : public std::allocator<T>
{
public:
    template <typename U>
    struct rebind
    {
        using other = TNoFillAllocator<U>;
    };

    TNoFillAllocator() noexcept = default;
    template <typename U>
    TNoFillAllocator(const TNoFillAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(TKeptBlocks::Take(n * sizeof(T)));
    }
    void deallocate(T *at, std::size_t n) noexcept { TKeptBlocks::Give(at, n * sizeof(T)); }

    template <typename U>
    void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};
