/*
 * Settles on the first usable figure: text that is not wholly a number, or a figure out of range,
 * passes the turn to the next source.
 */
#include "rules/pixels_per_inch.h"

#include <cmath>
#include <cstdlib>

namespace {

std::optional<int> Plausible(double figure) {
  // Written as a negation so that NaN, which strtod can return, is refused. The halves match the
  // rounding: 47.5 passes and becomes 48, while 480.5 is refused.
  if (!(figure >= kFewestPixelsPerInch - 0.5 && figure < kMostPixelsPerInch + 0.5)) {
    return std::nullopt;
  }
  return static_cast<int>(std::lround(figure));
}

// The setting as Xft reads it: a number, perhaps with a fraction, with nothing after it.
std::optional<double> Number(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return value;
}

}  // namespace

int PixelsPerInch(const std::optional<std::string>& setting, double screenFigure) {
  if (setting) {
    if (const auto number = Number(*setting)) {
      if (const auto chosen = Plausible(*number)) return *chosen;
    }
  }
  if (const auto screen = Plausible(screenFigure)) return *screen;
  return 96;
}
