#pragma once

#include "uSharedEvent.h"

#include <utility>

// A change notification: the handler receives the object that changed. Every object of a
// project holds a copy of the same one, so it is a shared handler of one pointer.
using TNotifyEvent = TSharedEvent<void(const void *sender)>;

// The change event of the parameter objects, which raise it on every set, also when the
// value did not change, so a dialog that writes a field always marks the project modified.
// Derived is the class whose address the handler receives as sender.
template <typename Derived>
class TChangeNotifier
{
public:
    const TNotifyEvent &OnChanged() const { return m_onChanged; }
    void SetOnChanged(TNotifyEvent handler) { m_onChanged = std::move(handler); }

protected:
    template <typename Field, typename Value>
    void Store(Field &field, const Value &value)
    {
        field = value;
        Changed();
    }

    void Changed() const
    {
        if (m_onChanged)
            m_onChanged(static_cast<const Derived *>(this));
    }

private:
    TNotifyEvent m_onChanged;
};
