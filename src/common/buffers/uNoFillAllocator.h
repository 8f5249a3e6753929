#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// An allocator whose containers leave new elements of plain types as they come (resize
// does not clear them first), for word lists that are written whole right after they are
// sized: a large screen's words are not written twice. Values given explicitly (a size and
// a value, a list) are stored as with any vector.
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
