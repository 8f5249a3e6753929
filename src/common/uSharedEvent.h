#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// An event handler whose copies all share one callable: it takes the room of one pointer
// and a copy costs a reference count. A project hands the same change handler to every
// screen, program, region and record it holds, hundreds of thousands of them in a large
// project, and a std::function in each would cost 32 bytes (and a heap block for any
// callable larger than two pointers) for the same few handlers.
//
// It is used as a std::function is: made from any callable or from nullptr, tested with
// `if (handler)`, called with `handler(args...)`. The callable is never changed after it is
// made, so copies on several threads are safe; the reference count is atomic.
template <typename Signature>
class TSharedEvent;

template <typename R, typename... Args>
class TSharedEvent<R(Args...)>
{
public:
    TSharedEvent() noexcept = default;
    TSharedEvent(std::nullptr_t) noexcept {}

    template <typename F,
              typename = std::enable_if_t<
                  !std::is_same_v<std::decay_t<F>, TSharedEvent> && std::is_invocable_r_v<R, std::decay_t<F> &, Args...>>>
    TSharedEvent(F &&callable)
    {
        // An empty std::function or a null function pointer makes an empty handler, as
        // std::function itself would.
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
            if (!callable)
                return;
        }
        m_node = new TCallable<std::decay_t<F>>(std::forward<F>(callable));
    }

    TSharedEvent(const TSharedEvent &other) noexcept : m_node(other.m_node) { Retain(); }
    TSharedEvent(TSharedEvent &&other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    ~TSharedEvent() { Drop(); }

    TSharedEvent &operator=(const TSharedEvent &other) noexcept
    {
        if (this != &other)
            TSharedEvent(other).Swap(*this);
        return *this;
    }
    TSharedEvent &operator=(TSharedEvent &&other) noexcept
    {
        TSharedEvent(std::move(other)).Swap(*this);
        return *this;
    }
    TSharedEvent &operator=(std::nullptr_t) noexcept
    {
        Drop();
        m_node = nullptr;
        return *this;
    }

    explicit operator bool() const noexcept { return m_node != nullptr; }
    // Calling an empty handler raises std::bad_function_call, as std::function does.
    R operator()(Args... args) const
    {
        if (!m_node)
            throw std::bad_function_call();
        // The analyzer does not follow the atomic count: the node lives while this copy holds one.
        return m_node->Call(std::forward<Args>(args)...); // NOLINT(clang-analyzer-cplusplus.NewDelete)
    }

    // True when both are copies of one handler (or both are empty).
    bool SharesWith(const TSharedEvent &other) const noexcept { return m_node == other.m_node; }

    void Swap(TSharedEvent &other) noexcept { std::swap(m_node, other.m_node); }

private:
    template <typename T>
    struct IsStdFunction : std::false_type
    {
    };
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type
    {
    };

    struct TNode
    {
        virtual ~TNode() = default;
        virtual R Call(Args... args) const = 0;
        mutable std::atomic<long> Refs{1};
    };

    template <typename F>
    struct TCallable final : TNode
    {
        template <typename G>
        explicit TCallable(G &&callable) : Callable(std::forward<G>(callable))
        {
        }
        // A node is shared through its count, never copied: the handler is made in place.
        TCallable(const TCallable &) = delete;
        TCallable(TCallable &&) = delete;
        TCallable &operator=(const TCallable &) = delete;
        TCallable &operator=(TCallable &&) = delete;
        R Call(Args... args) const override { return std::invoke(Callable, std::forward<Args>(args)...); }
        // Called as std::function calls it, so a handler may keep state of its own.
        mutable F Callable;
    };

    void Retain() const noexcept
    {
        if (m_node)
            m_node->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Drop() noexcept
    {
        // Only the last count frees the node, which the analyzer cannot tell from the atomic.
        if (m_node && m_node->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_node; // NOLINT(clang-analyzer-cplusplus.NewDelete)
    }

    TNode *m_node = nullptr;
};
