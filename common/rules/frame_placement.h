#pragma once

#include <optional>
#include <vector>

#include "rules/placement.h"

// The frame a window manager says it put around a window, if it can be one: no side negative and,
// all sides together, smaller than the screen. Anything else (a property another client wrote, a
// manager's bookkeeping gone wrong, a frame measured while the manager was still building it) is
// not a frame, and placing the window by it would push the window off the screen.
std::optional<FrameExtents> PlausibleFrame(long left, long right, long top, long bottom,
                                           int screenW, int screenH);

// Decides when a window is placed by its frame. A window manager may frame a window more than
// once before the user sees it settle: a late manager takes over a window that was shown without
// one, and some managers frame a window as an ordinary one before its hints for a smaller frame
// are read, and a session may replace its manager. Until the user moves or resizes the window,
// each new frame places it again; once the window has stood where it was put and then, in the same
// frame, stands anywhere it was not asked to stand, it is the user's.
class FramePlacement {
 public:
  // What the window says of itself: the frame around it now where that is known, and where it
  // stands. Whether the window should be placed (again) for its frame now. A window that moves as
  // its frame changes is moved by its manager, not by the user.
  bool Follow(const std::optional<FrameExtents>& frame, const std::optional<Rect>& client);

  // A frame has been published or measured: whether the window should be placed for it now.
  bool NewFrame(const FrameExtents& frame);
  // The window was placed for `frame`, at `client`, before it was first mapped: the manager that
  // said what frame it would put around it is the one that frames it first.
  void PlacedBeforeMap(const FrameExtents& frame, const Rect& client);
  // The window has a new parent: a manager took it over, or let it go. Whatever moves the window
  // meanwhile is the managers' doing, and the frame it gets is new, even if it is of the same size
  // as the last one. A window the user had taken over stays the user's. Returns true, and forgets
  // nothing, for the first framing of a window placed before it was mapped: that frame is the one
  // it was placed for.
  bool Reframed();
  // The window was asked to stand at `client`, the client area's own rectangle on the root.
  void Requested(const Rect& client);
  // The window stands at `client` now.
  void Configured(const Rect& client);
  // The manager has said nothing of the window for a while, and it stands at `client`. Whether it
  // should ask once more for its latest place. A manager may answer requests late and out of turn
  // (fluxbox does, while it is still building the frame), or not at all when it deems the window
  // there already, and fall quiet with the window at an earlier place. A manager that keeps the
  // window elsewhere by its own policy is asked a few times for each frame, then let be.
  bool Settled(const Rect& client);
  // The frame the window was last placed for.
  const std::optional<FrameExtents>& PlacedFor() const { return placedFor_; }
  // Whether the user has taken the window over, so no frame places it any more.
  bool UserPlaced() const { return userPlaced_; }

 private:
  std::optional<FrameExtents> placedFor_;
  // Every place asked for since the window was last framed anew, the latest last. A manager
  // answers each, late and out of turn at times, so the window may report an earlier one after it
  // stood at the latest: standing at any of them is never the user's doing.
  std::vector<Rect> requested_;
  bool reached_ = false;
  bool userPlaced_ = false;
  bool awaitingFirstFrame_ = false;
  int askedAgain_ = 0;  // since it was last placed for a new frame
};
