#pragma once

#include <functional>

// A change notification: the handler receives the object that changed. Parameter objects
// raise it on every set, also when the value did not change, so a dialog that writes a
// field always marks the project modified.
using TNotifyEvent = std::function<void(const void *sender)>;
