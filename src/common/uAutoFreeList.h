#pragma once

#include "uSharedEvent.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// What happened to an item of an owning list, as told to the list's notify event.
enum class TCollectionNotification {
    cnAdded,
    cnRemoved,
    cnExtracted
};

// A list that owns its items. Every model list (screens, programs, regions, picture items,
// rendered pages) is one. An item leaving by deletion, clearing, shrinking or destruction
// of the list is announced through OnItemRemoving and then freed; an extracted item is
// handed back alive and announced to nobody but OnNotify. Not locked: one thread at a time.
template <class T>
class TAutoFreeList
{
public:
    // Shared handlers: every list of a project (each program's regions, each picture
    // region's items) carries the three events, mostly empty or the same few.
    using ItemEvent = TSharedEvent<void(T *)>;
    using NotifyEvent = TSharedEvent<void(T *, TCollectionNotification)>;

    ItemEvent OnItemAdded;
    ItemEvent OnItemRemoving;
    NotifyEvent OnNotify;

    TAutoFreeList() = default;
    TAutoFreeList(const TAutoFreeList &) = delete;
    TAutoFreeList &operator=(const TAutoFreeList &) = delete;
    // Only an OnNotify observer can make Clear throw here, and one that throws while the list
    // is destroyed ends the program, as any exception leaving a destructor does.
    ~TAutoFreeList() { Clear(); } // NOLINT(bugprone-exception-escape)

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Range-checked access; an index outside 0..Count-1 raises std::out_of_range.
    T *operator[](int index) const { return m_items[CheckIndex(index)].get(); }
    T *Items(int index) const { return (*this)[index]; }
    T *First() const { return (*this)[0]; }
    T *Last() const { return (*this)[Count() - 1]; }

    int IndexOf(const T *item) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T *item) const { return IndexOf(item) >= 0; }

    // Appends the item and answers its index.
    int Add(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        m_items.push_back(std::move(item));
        Notify(raw, TCollectionNotification::cnAdded);
        return Count() - 1;
    }

    // Inserts at 0..Count (Count appends).
    void Insert(int index, std::unique_ptr<T> item)
    {
        if (index < 0 || index > Count())
            throw std::out_of_range("Argument out of range");
        T *raw = item.get();
        m_items.insert(m_items.begin() + index, std::move(item));
        Notify(raw, TCollectionNotification::cnAdded);
    }

    // Removes and frees the item at index.
    void Delete(int index)
    {
        std::unique_ptr<T> item = std::move(m_items[CheckIndex(index)]);
        m_items.erase(m_items.begin() + index);
        Release(std::move(item));
    }

    // Removes and frees the item; answers its former index, -1 when it was not listed.
    int Remove(const T *item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }

    // Takes the item out without freeing it; null when it was not listed.
    std::unique_ptr<T> Extract(const T *item)
    {
        const int index = IndexOf(item);
        return index < 0 ? nullptr : ExtractAt(index);
    }

    std::unique_ptr<T> ExtractAt(int index)
    {
        std::unique_ptr<T> item = std::move(m_items[CheckIndex(index)]);
        m_items.erase(m_items.begin() + index);
        Notify(item.get(), TCollectionNotification::cnExtracted);
        return item;
    }

    // Frees every item, in list order, after taking them all out of the list.
    void Clear() { SetCount(0); }

    // Shrinking frees the items behind the new count; growing appends empty slots.
    void SetCount(int count)
    {
        if (count < 0)
            throw std::out_of_range("Argument out of range");
        if (count >= Count()) {
            m_items.resize(static_cast<std::size_t>(count));
            return;
        }
        std::vector<std::unique_ptr<T>> gone;
        gone.reserve(m_items.size() - static_cast<std::size_t>(count));
        for (auto it = m_items.begin() + count; it != m_items.end(); ++it)
            gone.push_back(std::move(*it));
        m_items.resize(static_cast<std::size_t>(count));
        for (auto &item : gone)
            Release(std::move(item));
    }

    // Reordering keeps every item: no event is raised.
    void Exchange(int a, int b) { std::swap(m_items[CheckIndex(a)], m_items[CheckIndex(b)]); }
    void Move(int from, int to)
    {
        CheckIndex(to);
        std::unique_ptr<T> item = std::move(m_items[CheckIndex(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(item));
    }

    template <class Less>
    void Sort(Less less)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) {
                             return less(a.get(), b.get());
                         });
    }

    // Read-only view for range loops: for (const auto &item : list.Items()) item->...
    const std::vector<std::unique_ptr<T>> &Items() const { return m_items; }

private:
    std::size_t CheckIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("Argument out of range");
        return static_cast<std::size_t>(index);
    }

    // The item is freed even when the removing handler throws: a failing observer must
    // not leak what the list owned. OnNotify still sees a live item, so it runs before
    // the item is freed.
    void Release(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        if (raw) {
            try {
                if (OnItemRemoving)
                    OnItemRemoving(raw);
            } catch (...) {
            }
        }
        if (OnNotify)
            OnNotify(raw, TCollectionNotification::cnRemoved);
        item.reset();
    }

    void Notify(T *item, TCollectionNotification action)
    {
        if (action == TCollectionNotification::cnAdded && OnItemAdded) {
            try {
                OnItemAdded(item);
            } catch (...) {
            }
        }
        if (OnNotify)
            OnNotify(item, action);
    }

    std::vector<std::unique_ptr<T>> m_items;
};
