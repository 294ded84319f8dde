// The lamp goes on changing while the system runs a modal loop of its own on the program's thread:
// the caption held (the move loop), the frame held (the size loop), a scroll bar's thumb held, the
// system menu open. Wine
// draws the frames and runs these loops itself, as Windows does.
#include "wine_program.h"

namespace wine_e2e {
namespace {

// What the user does to start one of the system's loops on the form's window (its outer
// rectangle, frame included), and how the loop ends.
struct ModalCase {
  const char* name;
  const Program* program;
  std::function<void(WineScreen&, WindowId form, const Frame& frame)> enter;
  std::function<void(WineScreen&)> leave;
  bool opensWindow = false;  // a menu: seen on the screen once it is open
  friend void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }
};

void HoldCaption(WineScreen& screen, WindowId form, const Frame& frame) {
  const Rect outer = *screen.Client(form);
  // Left of the caption's middle: clear of the text's end and of the boxes at the right.
  screen.Press({outer.x + outer.w / 3, outer.y + frame.top - 9});
}

void HoldCorner(WineScreen& screen, WindowId form, const Frame&) {
  const Rect outer = *screen.Client(form);
  // Growing, so the lamp stays where it was.
  const Point corner{outer.x + outer.w - 2, outer.y + outer.h - 2};
  screen.Press(corner);
  screen.MoveTo({corner.x + 15, corner.y + 15});
}

// The random flasher made smaller than its controls, so that it shows scroll bars, and the vertical
// bar's thumb held where it is: at the top, the lamp still in view.
void HoldScrollThumb(WineScreen& screen, WindowId form, const Frame& frame) {
  const Rect outer = *screen.Client(form);
  const Point corner{outer.x + outer.w - 2, outer.y + outer.h - 2};
  const Size smaller{outer.w - 100, outer.h - 200};
  screen.Press(corner);
  screen.MoveTo({corner.x - 100, corner.y - 200});
  screen.Release();
  ASSERT_TRUE(WaitUntil([&] {
    const auto now = screen.Client(form);
    return now && now->Extent() == smaller;
  })) << "the form was never made smaller";
  // The thumb lies just below the bar's upper arrow.
  screen.Press({outer.x + smaller.w - frame.right - 8, outer.y + frame.top + 16 + 8});
}

void OpenSystemMenu(WineScreen& screen, WindowId, const Frame&) {
  screen.KeyDown("Alt_L");
  screen.Key("space");
  screen.KeyUp("Alt_L");
}

void LetGo(WineScreen& screen) {
  screen.Release();
}

void CloseMenu(WineScreen& screen) {
  // The first Escape closes the menu, the second leaves the menu mode; Esc does nothing on the
  // form.
  screen.Key("Escape");
  screen.Key("Escape");
}

class UnderModalLoop : public WineProgramTest, public testing::WithParamInterface<ModalCase> {};

// The alternating flasher's lamp changes every 500 ms, the random flasher's flashes lime every
// five ticks. Four changes are watched for while the loop runs; a lamp that waits for the loop to
// end shows none until the patience runs out.
TEST_P(UnderModalLoop, TheLampGoesOnChanging) {
  const ModalCase& c = GetParam();
  const Program& program = *c.program;
  const bool alternating = std::string(program.name) == kAlternatingFlasher.name;
  Start(program.exe);
  const WindowId form = WaitForForm(program);
  ASSERT_NE(form, 0u);
  const Point lamp = OnScreen(form, program, program.lamp);

  screen_.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return !(screen_.Pixel(lamp) == kBlack); }))
      << "Run never started the cycle";
  const int windows = screen_.ViewableCount();
  c.enter(screen_, form, program.frame);
  if (HasFatalFailure()) return;
  if (c.opensWindow) {
    ASSERT_TRUE(WaitUntil([&] { return screen_.ViewableCount() > windows; }))
        << "the menu never opened";
  }
  const double entered = NowMs();
  const auto history =
      Watch(lamp, entered, [](const std::vector<Seen>& h) { return h.size() >= 5; });
  c.leave(screen_);
  if (c.opensWindow) {
    ASSERT_TRUE(WaitUntil([&] { return screen_.ViewableCount() == windows; }))
        << "the menu never closed";
    // The menu closed, the menu mode stays: a second Escape leaves it (Esc does nothing on the
    // form).
    screen_.Key("Escape");
  }

  ASSERT_GE(history.size(), 5u) << "the lamp stopped: " << Describe(history);
  for (std::size_t i = 1; i < history.size(); ++i) {
    if (alternating) {
      EXPECT_TRUE(history[i].colour == kGreen || history[i].colour == kRed) << Describe(history);
      // Each red re-arms the green timer, so a green comes a full period after the red before
      // it, however late that red was; ticks held back and delivered together would not. (The
      // first entry is the colour the watch began with, not a change.)
      if (i >= 2 && history[i].colour == kGreen) {
        EXPECT_GE(history[i].ms - history[i - 1].ms, 400) << Describe(history);
      }
    } else {
      EXPECT_TRUE(history[i].colour == kBlack || history[i].colour == kLime) << Describe(history);
    }
  }
  CloseAndExpectExit(form, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, UnderModalLoop,
    testing::Values(
        ModalCase{"AlternatingCaptionHeld", &kAlternatingFlasher, HoldCaption, LetGo},
        ModalCase{"RandomCaptionHeld", &kRandomFlasher, HoldCaption, LetGo},
        ModalCase{"RandomFrameSized", &kRandomFlasher, HoldCorner, LetGo},
        ModalCase{"RandomScrollThumbHeld", &kRandomFlasher, HoldScrollThumb, LetGo},
        ModalCase{"AlternatingSystemMenu", &kAlternatingFlasher, OpenSystemMenu, CloseMenu, true},
        ModalCase{"RandomSystemMenu", &kRandomFlasher, OpenSystemMenu, CloseMenu, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wine_e2e
