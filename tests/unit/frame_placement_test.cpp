#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "rules/drawn_frame.h"
#include "rules/frame_placement.h"
#include "rules/placement_pace.h"
#include "virtual_timer_service.h"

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

TEST(FramePlacement, LateAnswersToEarlierRequestsAreNotTheUsers) {
  // fluxbox takes the window in and builds its frame; measured three times meanwhile, the window
  // asks for three places, the last where it already stands. It reports standing there before
  // fluxbox answers the first request, late.
  const Rect first{795, 380, 330, 454};
  const Rect second{795, 381, 330, 454};
  const Rect last{795, 382, 330, 454};
  const FrameExtents built{1, 1, 20, 1};
  FramePlacement placement;
  placement.Reframed();
  ASSERT_TRUE(placement.NewFrame({1, 1, 19, 5}));
  placement.Requested(first);
  ASSERT_TRUE(placement.Follow(FrameExtents{1, 1, 19, 2}, last));
  placement.Requested(second);
  ASSERT_TRUE(placement.Follow(built, last));
  placement.Requested(last);
  EXPECT_FALSE(placement.Follow(built, last));
  // Taken back by the late answer, it asks once more for its place when the manager falls quiet,
  // and whatever answer comes meanwhile, early or late, is the manager's.
  EXPECT_FALSE(placement.Follow(built, first));
  EXPECT_TRUE(placement.Settled(first));
  placement.Requested(last);
  for (const Rect& reported : {second, last, first, last}) {
    placement.Configured(reported);
    EXPECT_FALSE(placement.UserPlaced()) << "after standing at " << reported.y;
  }
  // Anywhere else, it is the user's.
  placement.Configured(kMoved);
  EXPECT_TRUE(placement.UserPlaced());
}

TEST(FramePlacement, AMoveHeardBeforeTheWindowIsPlacedForItsNewFrameIsTheManagers) {
  // fluxbox, reading the tool window's hints, grows the title bar and moves the window down with
  // it; the window hears of the move while its placing for the new frame still waits its turn.
  const Rect placed{795, 381, 330, 454};
  FramePlacement placement;
  placement.Reframed();
  ASSERT_TRUE(placement.NewFrame({1, 1, 19, 2}));
  placement.Requested(placed);
  placement.Configured(placed);
  ASSERT_TRUE(placement.NewFrame({1, 1, 20, 1}));
  placement.Configured({795, 382, 330, 454});
  EXPECT_FALSE(placement.UserPlaced());
}

// Histories recorded under fluxbox, which answers requests out of turn, or not at all, while it is
// still building the frame: once it has said nothing for a while, the window stands a pixel or two
// off its place, with nothing more to come.
TEST(FramePlacement, AWindowLeftAtAnEarlierPlaceWhenTheManagerFallsQuietAsksAgain) {
  struct Placed {
    FrameExtents frame;
    Rect asked;
  };
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    std::vector<Rect> reported;
  };
  const Rect tool1{795, 380, 330, 454};
  const Rect tool3{795, 382, 330, 454};
  const Rect plain1{477, 156, 333, 514};
  const std::vector<Case> cases = {
      {"the first request answered last, the second never",
       {{{1, 1, 19, 5}, plain1}, {{1, 1, 20, 4}, {477, 157, 333, 514}}},
       {{477, 156, 333, 513}, {477, 157, 333, 513}, plain1, plain1}},
      {"arrived, then taken back to the first place",
       {{{1, 1, 19, 5}, tool1}, {{1, 1, 19, 2}, {795, 381, 330, 454}}, {{1, 1, 20, 1}, tool3}},
       {tool3, tool1, tool1, tool1}},
  };
  for (const Case& c : cases) {
    FramePlacement placement;
    placement.Reframed();
    for (const Placed& p : c.placed) {
      ASSERT_TRUE(placement.NewFrame(p.frame)) << c.name;
      placement.Requested(p.asked);
    }
    for (const Rect& r : c.reported) placement.Configured(r);
    EXPECT_TRUE(placement.Settled(c.reported.back())) << c.name;
    EXPECT_FALSE(placement.UserPlaced()) << c.name;
  }
}

TEST(FramePlacement, WhenTheManagerFallsQuietAWindowAsksAFewTimesAtMostAndNeverOverTheUser) {
  FramePlacement placement;
  EXPECT_FALSE(placement.Settled(kMoved)) << "never placed, yet asked";
  // A manager keeping the window elsewhere by its own policy is asked a few times for each frame.
  ASSERT_TRUE(placement.NewFrame(kPlain));
  placement.Requested(kPlace);
  int asked = 0;
  while (asked < 100 && placement.Settled(kMoved)) {
    placement.Requested(kPlace);
    ++asked;
  }
  EXPECT_GE(asked, 1);
  EXPECT_LE(asked, 3);
  ASSERT_TRUE(placement.NewFrame(kTool));
  placement.Requested(kPlace);
  EXPECT_TRUE(placement.Settled(kMoved)) << "a new frame, and not asked again";
  placement.Requested(kPlace);
  // At its place, then moved by the user.
  placement.Configured(kPlace);
  EXPECT_FALSE(placement.Settled(kPlace));
  placement.Configured(kMoved);
  EXPECT_FALSE(placement.Settled(kMoved));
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

TEST(FramePlacement, AWindowPlacedBeforeItsMapStaysWhereItWasMapped) {
  FramePlacement placement;
  placement.PlacedBeforeMap(kTool, kPlace);
  // The manager that said what frame it would draw frames the window, and publishes that frame.
  EXPECT_TRUE(placement.Reframed());
  EXPECT_FALSE(placement.Follow(kTool, kPlace)) << "moved to where it already stands";
  // A frame other than the one announced places it again, as any new frame does before the user
  // moves the window; and the user's move is still the user's.
  EXPECT_TRUE(placement.NewFrame(kPlain));
  placement.Requested({475, 292, 330, 454});
  placement.Configured({475, 292, 330, 454});
  placement.Configured(kMoved);
  EXPECT_TRUE(placement.UserPlaced());
}

TEST(FramePlacement, AfterItsFirstFrameAWindowPlacedBeforeItsMapFollowsNewManagers) {
  FramePlacement placement;
  placement.PlacedBeforeMap(kTool, kPlace);
  ASSERT_TRUE(placement.Reframed());
  placement.Configured(kPlace);
  // The session replaces its manager: the next frame is new, even one of the same size.
  EXPECT_FALSE(placement.Reframed());
  placement.Configured(kMoved);
  EXPECT_FALSE(placement.UserPlaced());
  EXPECT_TRUE(placement.NewFrame(kTool));
}

}  // namespace

namespace {

// A window manager that publishes new frame extents every `flapMs`, and the window that places
// itself, paced, for each: the placings it makes, on the virtual clock.
struct Flapping {
  VirtualTimerService clock;
  PlacementPace pace;
  std::vector<std::uint64_t> placings;
  std::optional<TimerService::Id> due;
  std::uint64_t lastFrameAt = 0;
  std::uint64_t placedFor = 0;  // the time of the frame the window was last placed for

  void PlaceWhenDue() {
    const std::uint64_t now = clock.Now();
    const std::uint64_t at = pace.EarliestAt(now);
    if (at > now) {
      if (!due) {
        due = clock.Arm(static_cast<std::uint32_t>(at - now), [this] {
          clock.Disarm(*due);
          due.reset();
          PlaceWhenDue();
        });
      }
      return;
    }
    pace.Placed(now);
    placings.push_back(now);
    placedFor = lastFrameAt;
  }

  void Run(std::uint32_t flapMs, std::uint64_t forMs) {
    const TimerService::Id flaps = clock.Arm(flapMs, [this] {
      lastFrameAt = clock.Now();
      PlaceWhenDue();
    });
    clock.Advance(forMs);
    clock.Disarm(flaps);
  }
};

TEST(PlacementPace, AManagerThatFlapsGetsAFewPlacingsASecondTheLatestFrameLast) {
  Flapping f;
  f.Run(10, 5000);
  // Unpaced, 500 placings; paced, the burst at once and then the rest spread out.
  const auto limit = static_cast<std::size_t>(PlacementPace::kBurst * 5);
  EXPECT_LE(f.placings.size(), limit);
  EXPECT_GE(f.placings.size(), static_cast<std::size_t>(PlacementPace::kBurst * 4));
  for (std::size_t i = PlacementPace::kBurst; i < f.placings.size(); ++i) {
    EXPECT_GE(f.placings[i] - f.placings[i - PlacementPace::kBurst], PlacementPace::kSpanMs)
        << "placing " << i;
  }
  // Once the frame stops changing, the window is placed for the last one.
  f.clock.Advance(PlacementPace::kSpanMs);
  EXPECT_EQ(f.placedFor, f.lastFrameAt);
}

TEST(PlacementPace, AFewFramesInQuickSuccessionPlaceTheWindowAtOnce) {
  // A manager that frames a window as an ordinary one, then as the tool window it is, and a
  // session that replaces its manager a second later: no frame waits.
  PlacementPace pace;
  for (const std::uint64_t at : {0, 5, 12, 1500, 1510}) {
    EXPECT_EQ(pace.EarliestAt(at), at) << "at " << at;
    pace.Placed(at);
  }
}

}  // namespace

namespace {

using Line = std::vector<unsigned char>;

// A side of `width` pixels: `shadow` translucent ones fading in from the outer edge, then the frame
// at `alpha`.
Line Side(int width, int shadow, unsigned char alpha = 255) {
  Line line;
  for (int i = 0; i < width; ++i) {
    line.push_back(i < shadow ? static_cast<unsigned char>(i * 0x26 / std::max(1, shadow)) : alpha);
  }
  return line;
}

TEST(DrawnFrame, TheOpaqueFrameCountsNotTheTranslucentShadowAroundIt) {
  struct Case {
    const char* name;
    FrameExtents measured;
    FrameAlpha alpha;
    std::optional<FrameExtents> drawn;
  };
  const Case cases[] = {
      {"weston's frame: 32 of shadow on every side",
       {38, 38, 59, 38},
       {Side(38, 32), Side(38, 32), Side(59, 32), Side(38, 32)},
       FrameExtents{6, 6, 27, 6}},
      {"an opaque frame without shadow",
       {1, 1, 20, 5},
       {Side(1, 0), Side(1, 0), Side(20, 0), Side(5, 0)},
       FrameExtents{1, 1, 20, 5}},
      {"no frame at all", {0, 0, 0, 0}, {}, FrameExtents{0, 0, 0, 0}},
      {"a shadow below only",
       {4, 4, 24, 14},
       {Side(4, 0), Side(4, 0), Side(24, 0), Side(14, 10)},
       FrameExtents{4, 4, 24, 4}},
      {"not drawn yet: all clear",
       {38, 38, 59, 38},
       {Side(38, 38, 0), Side(38, 38, 0), Side(59, 59, 0), Side(38, 38, 0)},
       std::nullopt},
      {"one side not drawn yet",
       {38, 38, 59, 38},
       {Side(38, 32), Side(38, 32), Side(59, 32), Side(38, 38, 0)},
       std::nullopt},
      {"a frame drawn half transparent is not yet the frame",
       {6, 6, 27, 6},
       {Side(6, 0, 200), Side(6, 0), Side(27, 0), Side(6, 0)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnFrame(c.measured, c.alpha), c.drawn) << c.name;
  }
}

// Read once, a drawn frame holds while the frame window's extents hold: weston's frame window,
// resized with the window, keeps its 32 of shadow on every side.
TEST(DrawnFrameMemo, RecallsTheFrameReadForTheSameExtentsOnly) {
  const FrameExtents shadowed{38, 38, 59, 38};
  const FrameExtents drawn{6, 6, 27, 6};
  DrawnFrameMemo memo;
  EXPECT_EQ(memo.Recall(shadowed), std::nullopt) << "nothing read yet";
  memo.Remember(shadowed, drawn);
  EXPECT_EQ(memo.Recall(shadowed), drawn);
  EXPECT_EQ(memo.Recall(FrameExtents{38, 38, 40, 38}), std::nullopt) << "another frame";
  memo.Forget();
  EXPECT_EQ(memo.Recall(shadowed), std::nullopt) << "another manager";
}

}  // namespace
