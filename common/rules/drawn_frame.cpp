/*
 * Takes the translucent shadow off a measured frame, and holds the latest result for the extents
 * it was read in. Each side's alpha is scanned inward, and the pixels before the first opaque one
 * come off that side.
 */
#include "rules/drawn_frame.h"

#include <algorithm>

namespace {

constexpr unsigned char kOpaque = 255;

// How many pixels from the outer edge the opaque frame starts; the whole line where it is empty.
std::optional<int> Shadow(const std::vector<unsigned char>& line) {
  // A side without frame has no shadow to take off; it must not count as a frame still undrawn.
  if (line.empty()) return 0;
  const auto opaque = std::find(line.begin(), line.end(), kOpaque);
  if (opaque == line.end()) return std::nullopt;
  return static_cast<int>(opaque - line.begin());
}

}  // namespace

std::optional<FrameExtents> DrawnFrame(const FrameExtents& measured, const FrameAlpha& alpha) {
  const auto left = Shadow(alpha.left);
  const auto right = Shadow(alpha.right);
  const auto top = Shadow(alpha.top);
  const auto bottom = Shadow(alpha.bottom);
  if (!left || !right || !top || !bottom) return std::nullopt;
  // A side measured at 30 whose first opaque pixel has index 26 keeps 4.
  return FrameExtents{.left = std::max(0, measured.left - *left),
                      .right = std::max(0, measured.right - *right),
                      .top = std::max(0, measured.top - *top),
                      .bottom = std::max(0, measured.bottom - *bottom)};
}

std::optional<FrameExtents> DrawnFrameMemo::Recall(const FrameExtents& window) const {
  if (!read_ || read_->window != window) return std::nullopt;
  return read_->drawn;
}

void DrawnFrameMemo::Remember(const FrameExtents& window, const FrameExtents& drawn) {
  read_ = Read{window, drawn};
}
