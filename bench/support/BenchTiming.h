#pragma once

#include <functional>

// The fastest of a few timed runs of a pass, in seconds: what a ratio between two passes
// measured in one run is taken from, so a loaded machine slows both alike.
double BestSeconds(const std::function<void()> &pass, int runs);
