// What each program's window asks of the window manager, and how each program ends when the
// window manager closes its window.
#include <set>

#include "fixture.h"
#include "presses.h"

namespace e2e {
namespace {

struct Offer {
  const Program* program;
  bool sizeable;  // a sizeable frame with minimise and maximise boxes, or a fixed tool window
  friend void PrintTo(const Offer& o, std::ostream* out) { *out << o.program->name; }
};

class WindowOffers : public E2eTest, public testing::WithParamInterface<Offer> {};

TEST_P(WindowOffers, FrameOffersWhatTheBorderStyleAllows) {
  const Program& p = *GetParam().program;
  const bool sizeable = GetParam().sizeable;
  const auto [program, form] = Open(p);

  const auto actions = screen().AtomNames(form, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_CLOSE"));
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MOVE"));
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_RESIZE"), sizeable);
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"), sizeable);
  EXPECT_EQ(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"), sizeable);
  if (sizeable) {
    EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MINIMIZE"));
  }
  // openbox keeps "minimise" among the actions of every normal window whatever the hints say (its
  // window menu offers it), so for the tool window the boxes are judged by the Motif hints: what
  // the frame is asked to offer and to draw.
  const auto motif = screen().Numbers(form, "_MOTIF_WM_HINTS");
  enum : long { kFunctions = 1, kDecorations = 2 };
  enum : long { kFuncAll = 1, kFuncResize = 2, kFuncMinimize = 8, kFuncMaximize = 16 };
  enum : long { kDecorAll = 1, kDecorResize = 4, kDecorMinimize = 32, kDecorMaximize = 64 };
  const long functions = motif.size() >= 2 && (motif[0] & kFunctions) ? motif[1] : kFuncAll;
  const long decorations = motif.size() >= 3 && (motif[0] & kDecorations) ? motif[2] : kDecorAll;
  const bool offersBoxes = (functions & (kFuncAll | kFuncMinimize | kFuncMaximize)) != 0;
  const bool drawsBoxes = (decorations & (kDecorAll | kDecorMinimize | kDecorMaximize)) != 0;
  const bool drawsGrips = (decorations & (kDecorAll | kDecorResize)) != 0;
  EXPECT_EQ(offersBoxes, sizeable) << "functions 0x" << std::hex << functions;
  EXPECT_EQ(drawsBoxes, sizeable) << "decorations 0x" << std::hex << decorations;
  EXPECT_EQ(drawsGrips, sizeable) << "decorations 0x" << std::hex << decorations;
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowOffers,
                         testing::Values(Offer{&RandomFlasher(), true},
                                         Offer{&AlternatingFlasher(), false}),
                         [](const auto& info) { return info.param.program->name; });

enum class CloseBy { kWindowManager, kAltF4 };

struct Closing {
  std::string name;
  const Program* program;
  CloseBy by;
  bool flashing;  // closed while the lamp is running
  friend void PrintTo(const Closing& c, std::ostream* out) { *out << c.name; }
};

class ClosingTest : public E2eTest, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, EndsWithExitCodeZeroAndNothingElseShows) {
  const Closing& c = GetParam();
  const Program& p = *c.program;
  const auto [program, form] = Open(p);
  if (c.flashing) {
    ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
    ASSERT_TRUE(WaitUntil([&] { return screen().ClientPixel(form, p.lamp) != kBlack; }));
  }

  if (c.by == CloseBy::kAltF4) {
    ASSERT_TRUE(screen().Focus(form));
    screen().Key("F4", {"Alt_L"});
  } else {
    screen().Close(form);  // as `wmctrl -c` does
  }
  // Any other window, such as a message box, would show up among the managed ones meanwhile.
  std::set<WindowId> others;
  const bool ended = WaitUntil([&] {
    for (WindowId w : screen().ManagedWindows()) {
      if (w != form) others.insert(w);
    }
    return !program.Running();
  });
  ASSERT_TRUE(ended) << "still running after its window was closed";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 0) << program.Describe();
  EXPECT_TRUE(others.empty()) << others.size() << " other window(s) appeared";
  EXPECT_EQ(program.Stderr(), "");
  EXPECT_TRUE(WaitUntil([&] { return screen().ManagedWindows().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingTest,
    testing::Values(
        Closing{"RandomIdleByWindowManager", &RandomFlasher(), CloseBy::kWindowManager, false},
        Closing{"RandomFlashingByAltF4", &RandomFlasher(), CloseBy::kAltF4, true},
        Closing{"AlternatingFlashingByWindowManager", &AlternatingFlasher(),
                CloseBy::kWindowManager, true},
        Closing{"AlternatingIdleByAltF4", &AlternatingFlasher(), CloseBy::kAltF4, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
