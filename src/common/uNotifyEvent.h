#pragma once

#include <functional>
#include <utility>

// A change notification: the handler receives the object that changed.
using TNotifyEvent = std::function<void(const void *sender)>;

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
