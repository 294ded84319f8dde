#include <gtest/gtest.h>

#include <climits>

#include "rules/frame_placement.h"

namespace {

TEST(PlausibleFrame, AFrameIsNoSideNegativeAndSmallerThanTheScreen) {
  struct Case {
    const char* name;
    long left, right, top, bottom;
    bool plausible;
  };
  const Case cases[] = {
      {"fluxbox's tool window", 1, 1, 20, 1, true},
      {"no decoration", 0, 0, 0, 0, true},
      {"negative, as measured around a frame still 1x1", -167, -167, -268, -269, false},
      {"a 32-bit -100000 read back unsigned", 0, 4294867296L, 0, 0, false},
      {"taller than the screen", 0, 0, 40000, 0, false},
      {"as openbox once published on a 1x1 screen", 1753096, 0, 0, 0, false},
      {"sides together as wide as the screen", 640, 640, 0, 0, false},
      {"sides together as high as the screen", 0, 0, 512, 512, false},
      {"beyond an int", LONG_MAX, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto frame = PlausibleFrame(c.left, c.right, c.top, c.bottom, 1280, 1024);
    EXPECT_EQ(frame.has_value(), c.plausible) << c.name;
    if (frame) {
      EXPECT_EQ(*frame, (FrameExtents{static_cast<int>(c.left), static_cast<int>(c.right),
                                      static_cast<int>(c.top), static_cast<int>(c.bottom)}))
          << c.name;
    }
  }
}

const FrameExtents kPlain{.left = 1, .right = 1, .top = 20, .bottom = 5};
const FrameExtents kTool{.left = 1, .right = 1, .top = 20, .bottom = 1};
const Rect kPlace{475, 292, 330, 454};
const Rect kMoved{500, 300, 330, 454};

TEST(FramePlacement, EachNewFramePlacesTheWindowUntilTheUserTakesItOver) {
  FramePlacement placement;
  ASSERT_TRUE(placement.NewFrame(kPlain));
  placement.Requested(kPlace);
  // The same frame published again asks for nothing.
  EXPECT_FALSE(placement.NewFrame(kPlain));
  // The manager reads the tool window's hints late and draws a smaller frame: placed again, also
  // before the window got to where it was first asked to go.
  EXPECT_TRUE(placement.NewFrame(kTool));
  placement.Requested({475, 294, 330, 454});
  placement.Configured(kPlace);  // answers the first request
  EXPECT_FALSE(placement.UserPlaced());
  placement.Configured({475, 294, 330, 454});
  EXPECT_FALSE(placement.UserPlaced());

  placement.Configured(kMoved);  // dragged by its title bar
  EXPECT_TRUE(placement.UserPlaced());
  EXPECT_FALSE(placement.NewFrame(kPlain)) << "a frame the user's move brought placed it again";
}

TEST(FramePlacement, ResizingIsTheUsersToo) {
  FramePlacement placement;
  ASSERT_TRUE(placement.NewFrame(kPlain));
  placement.Requested(kPlace);
  placement.Configured(kPlace);
  placement.Configured({kPlace.x, kPlace.y, 600, 700});
  EXPECT_FALSE(placement.NewFrame(kTool));
}

TEST(FramePlacement, AReplacedManagerMayMoveTheWindowAndItsFramePlacesItAgain) {
  FramePlacement placement;
  ASSERT_TRUE(placement.NewFrame(kTool));
  placement.Requested(kPlace);
  placement.Configured(kPlace);

  // The old manager lets the window go; the new one frames it where the old frame stood, with a
  // frame of the same size.
  placement.Reframed();
  placement.Configured({kPlace.x - 1, kPlace.y - 20, 330, 454});
  placement.Reframed();
  placement.Configured(kMoved);
  EXPECT_FALSE(placement.UserPlaced());
  EXPECT_TRUE(placement.NewFrame(kTool));

  // The new manager takes the window in where the old one had placed it (static gravity), and
  // then moves it before the window was placed for the new frame: the manager's doing too.
  placement.Requested(kPlace);
  placement.Reframed();
  placement.Configured(kPlace);
  placement.Configured(kMoved);
  EXPECT_FALSE(placement.UserPlaced());
  EXPECT_TRUE(placement.NewFrame(kTool));

  // A window the user had moved stays where the user put it.
  placement.Requested(kPlace);
  placement.Configured(kPlace);
  placement.Configured(kMoved);
  placement.Reframed();
  EXPECT_FALSE(placement.NewFrame(kPlain));
}

TEST(FramePlacement, AWindowThatMovesAsItsFrameChangesIsMovedByItsManager) {
  // twm takes an already shown window in, places it, then sizes its frame and moves the window
  // within it; the frame is measured with every move.
  const FrameExtents building{0, 0, 2, 0};
  const FrameExtents built{2, 2, 29, 2};
  FramePlacement placement;
  placement.Reframed();
  ASSERT_TRUE(placement.Follow(building, Rect{476, 137, 335, 538}));
  placement.Requested(kPlace);
  EXPECT_FALSE(placement.Follow(building, kPlace));
  EXPECT_TRUE(placement.Follow(built, kMoved));
  EXPECT_FALSE(placement.UserPlaced());
  // In the same frame, a move is the user's.
  placement.Requested(kPlace);
  EXPECT_FALSE(placement.Follow(built, kPlace));
  EXPECT_FALSE(placement.Follow(built, kMoved));
  EXPECT_TRUE(placement.UserPlaced());
}

TEST(FramePlacement, AWindowThatNeverReachedItsPlaceFollowsEveryNewFrame) {
  // A manager that keeps the window elsewhere by its own policy (a tiling one) never lets it
  // arrive; nothing the window then reports is the user's.
  FramePlacement placement;
  ASSERT_TRUE(placement.NewFrame(kPlain));
  placement.Requested(kPlace);
  placement.Configured(kMoved);
  placement.Configured({0, 20, 1280, 1004});
  EXPECT_FALSE(placement.UserPlaced());
  EXPECT_TRUE(placement.NewFrame(kTool));
}

}  // namespace
