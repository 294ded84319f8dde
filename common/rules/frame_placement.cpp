#include "rules/frame_placement.h"

#include <algorithm>

std::optional<FrameExtents> PlausibleFrame(long left, long right, long top, long bottom,
                                           int screenW, int screenH) {
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return std::nullopt;
  // Each side is below the screen's size here, so the sums cannot overflow.
  if (left >= screenW || right >= screenW || top >= screenH || bottom >= screenH) {
    return std::nullopt;
  }
  if (left + right >= screenW || top + bottom >= screenH) return std::nullopt;
  return FrameExtents{static_cast<int>(left), static_cast<int>(right), static_cast<int>(top),
                      static_cast<int>(bottom)};
}

bool FramePlacement::Follow(const std::optional<FrameExtents>& frame,
                            const std::optional<Rect>& client) {
  if (frame && NewFrame(*frame)) return true;
  if (client) Configured(*client);
  return false;
}

bool FramePlacement::NewFrame(const FrameExtents& frame) {
  if (userPlaced_) return false;
  if (placedFor_ && *placedFor_ == frame) return false;
  placedFor_ = frame;
  askedAgain_ = 0;
  // Until it is placed for the new frame, which may wait its turn, the window moves with the
  // frame: the manager's doing, not the user's.
  reached_ = false;
  return true;
}

void FramePlacement::PlacedBeforeMap(const FrameExtents& frame, const Rect& client) {
  placedFor_ = frame;
  requested_ = {client};
  reached_ = false;
  awaitingFirstFrame_ = true;
}

bool FramePlacement::Reframed() {
  if (awaitingFirstFrame_) {
    awaitingFirstFrame_ = false;
    return true;
  }
  placedFor_.reset();
  askedAgain_ = 0;
  // Until the window is placed for its new frame, no move is the user's, not even one away from
  // where the last manager had it placed.
  requested_.clear();
  reached_ = false;
  return false;
}

void FramePlacement::Requested(const Rect& client) {
  // Asked again for the latest place, the window may have stood there already, and a manager that
  // deems it there may never answer.
  if (!requested_.empty() && requested_.back() == client) return;
  requested_.push_back(client);
  // Whatever the window reports until it gets there answers an earlier request.
  reached_ = false;
}

void FramePlacement::Configured(const Rect& client) {
  if (requested_.empty() || userPlaced_) return;
  if (client == requested_.back()) {
    reached_ = true;
    return;
  }
  if (reached_ && std::ranges::find(requested_, client) == requested_.end()) userPlaced_ = true;
}

bool FramePlacement::Settled(const Rect& client) {
  constexpr int kAsksForEachFrame = 3;
  if (userPlaced_ || !placedFor_ || requested_.empty() || client == requested_.back()) return false;
  if (askedAgain_ == kAsksForEachFrame) return false;
  ++askedAgain_;
  return true;
}
