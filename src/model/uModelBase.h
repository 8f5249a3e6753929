#pragma once

#include "uNotifyEvent.h"

#include <QString>

#include <stdexcept>

// Empty base of the screen, screen-parameter, program and region classes, so that one
// change handler and one list type can speak of "a model object".
class DataBase
{
public:
    virtual ~DataBase() = default;
};

// The one project change handler: it receives the object that changed. Every object of a
// project shares it; the editor's handler marks the project modified. The same type as the
// parameter objects' notify event, so one handler serves both.
using TChangedHandler = TNotifyEvent;

inline void RaiseChanged(const TChangedHandler &handler, const void *sender)
{
    if (handler)
        handler(sender);
}

// The setter rule of the model: store a value that differs and raise the change.
template <typename T>
bool StoreChanged(T &field, const T &value, const TChangedHandler &handler, const void *sender)
{
    if (field == value)
        return false;
    field = value;
    RaiseChanged(handler, sender);
    return true;
}

// Failures inside the model carry the system's text (shown by the editor in a message box).
class TModelError : public std::runtime_error
{
public:
    explicit TModelError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

// Region kinds as stored in the Type columns of RegionInfo and RegionParams.
enum class TRegionKind : int {
    Text = 0,
    Picture = 1,
    Clock = 2,
    Watch = 3,
    FlashText = 4,
    Timing = 5,
    Tempreture = 6,
};
