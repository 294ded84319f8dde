#pragma once

#include <functional>
#include <optional>

#include "geometry.h"

namespace e2e {

// After Run: green first, then red and green in turn, half a second each, as `lamp` reads the
// lamp off the screen; a reading of nullopt means the program has gone, and the test fails there.
void ExpectAlternatesOnTime(const std::function<std::optional<support::Rgb>()>& lamp);

}  // namespace e2e
