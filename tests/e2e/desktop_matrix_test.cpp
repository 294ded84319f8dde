// Both programs under each window manager a desktop may run them under, started as that desktop
// starts it: where the windows open, the fixed tool window, Run by mouse and keyboard, the lamp's
// colours on time, a timer refusal shown in a box, and closing with exit code 0. Where a manager
// overrides a program by its own policy, the test says which policy and checks that the program
// keeps working under it.
#include <functional>
#include <sstream>

#include "fixture.h"
#include "presses.h"
#include "request_record.h"
#include "session_recipes.h"

namespace e2e {
namespace {

// What a manager does by its own policy, whatever the program asks.
struct Manager {
  std::string name;
  // i3 tiles every normal window: it gives the window the whole screen and ignores the designed
  // position and size.
  bool tiles = false;
  // The size hints bind the user's resizing; some managers carry out a program's own resize
  // request (here made as xdotool windowsize makes it) whatever the hints say.
  bool obeysResizeRequests = false;
  // openbox and kwin keep "minimise" among every normal window's actions, whatever the hints.
  bool keepsMinimise = false;
  // What the user may do with a window (_NET_WM_ALLOWED_ACTIONS): twm, which knows no EWMH, and
  // i3 publish none; every other manager here publishes them.
  bool publishesActions = true;
  // Says before a window is mapped what frame it will put around it (_NET_REQUEST_FRAME_EXTENTS):
  // a program can then map its window where it belongs.
  bool answersFrameRequests = false;
};

void PrintTo(const Manager& m, std::ostream* out) {
  *out << m.name;
}

const std::vector<Manager>& Managers() {
  static const std::vector<Manager> managers = [] {
    std::vector<Manager> out;
    for (const std::string& name : KnownWindowManagers()) {
      const bool obeys = name == "icewm" || name == "fluxbox" || name == "i3" || name == "twm";
      out.push_back({.name = name,
                     .tiles = name == "i3",
                     .obeysResizeRequests = obeys,
                     .keepsMinimise = name == "openbox" || name == "kwin_x11",
                     .publishesActions = name != "i3" && name != "twm",
                     .answersFrameRequests = RecipeFor(name).answersFrameRequests});
    }
    return out;
  }();
  return managers;
}

std::string NameOf(const testing::TestParamInfo<Manager>& info) {
  return info.param.name;
}

class UnderManager : public E2eTest, public testing::WithParamInterface<Manager> {
 protected:
  void SetUp() override {
    UseWindowManager(GetParam().name);
    StartDesktop();
  }

  // i3 gives a normal window a tile of its own choosing: the form is ready once its frame spans the
  // tile's width and it has drawn itself, wherever its designed corner would have been.
  WindowId WaitForTiledForm(Process& process, const Program& p) {
    const WindowId form = WaitForWindow(process, p.caption);
    if (form == 0) return 0;
    const Point beside{p.lamp.x - 38, p.lamp.y - 38};
    std::optional<Rect> outer;
    Rgb background;
    const bool ready = WaitUntil([&] {
      outer = screen().Outer(form);
      background = screen().ClientPixel(form, beside);
      return outer && outer->w == desktop().Width() && background == kButtonFace;
    });
    if (ready) return form;
    std::ostringstream frame;
    if (outer) {
      frame << *outer;
    } else {
      frame << "not published";
    }
    ADD_FAILURE() << "the form never filled its tile drawn: its frame is " << frame.str()
                  << ", its pixel " << beside << " is " << background << "; " << desktop().Health();
    return 0;
  }

  // The frame's corner and outer size once they hold what the test expects, or as they last stood.
  std::optional<Rect> SettledOuter(WindowId form, const std::function<bool(const Rect&)>& ok) {
    std::optional<Rect> outer;
    WaitUntil([&] { return (outer = screen().Outer(form)) && ok(*outer); });
    return outer;
  }
};

const Rect kDesigned{476, 137, 335, 538};

TEST_P(UnderManager, RandomFlasherOpensAtItsDesignedRectangleAndFlashes) {
  const Program& p = RandomFlasher();
  const bool tiles = GetParam().tiles;
  Process& program = Start(p);
  const WindowId form = tiles ? WaitForTiledForm(program, p) : WaitForForm(program, p);
  ASSERT_NE(form, 0u);

  const auto outer = SettledOuter(
      form, [&](const Rect& r) { return tiles ? r.w == desktop().Width() : r == kDesigned; });
  ASSERT_TRUE(outer.has_value()) << "no frame: " << desktop().Health();
  if (tiles) {
    // The tile is the manager's, the whole width of the screen: the program keeps its layout in
    // whatever it is given.
    EXPECT_EQ(outer->w, desktop().Width()) << "frame " << *outer;
  } else {
    EXPECT_EQ(*outer, kDesigned) << "client " << screen().Client(form);
  }

  ASSERT_TRUE(PressRun(screen(), form, p, Press::kSpace));
  EXPECT_TRUE(WaitForLamp(form, p, kLime)) << "never lime";
  EXPECT_TRUE(WaitForLamp(form, p, kBlack)) << "stuck at lime";
}

TEST_P(UnderManager, AlternatingFlasherIsCentredFrameIncludedAndKeepsItsSize) {
  const Program& p = AlternatingFlasher();
  constexpr Size kClient{330, 454};
  const auto [program, form] = Open(p);

  auto centred = [&](const Rect& r) {
    return r.TopLeft() == Point{(desktop().Width() - r.w) / 2, (desktop().Height() - r.h) / 2};
  };
  const auto outer = SettledOuter(form, centred);
  ASSERT_TRUE(outer.has_value()) << "no frame: " << desktop().Health();
  EXPECT_TRUE(centred(*outer)) << "frame " << *outer << " on " << desktop().Width() << "x"
                               << desktop().Height();
  EXPECT_EQ(screen().Client(form).Extent(), kClient);

  screen().RequestSize(form, {500, 600});
  // A move asked afterwards is handled afterwards: once it shows, so would the resize.
  const Point before = screen().Client(form).TopLeft();
  screen().RequestMove(form, {before.x + 10, before.y + 10});
  ASSERT_TRUE(WaitUntil([&] { return screen().Client(form).TopLeft() != before; }))
      << "the manager never moved the window from " << before;
  if (GetParam().obeysResizeRequests) {
    // The program then shows its layout in the size it was given, lamp and Run where they were.
    EXPECT_EQ(screen().Client(form).Extent(), (Size{500, 600}));
  } else {
    EXPECT_EQ(screen().Client(form).Extent(), kClient) << "after asking for 500x600";
  }
  EXPECT_EQ(screen().ClientPixel(form, p.lamp), kBlack);
  ExpectToolWindowActions(form, GetParam().publishesActions, GetParam().keepsMinimise);
}

// Where the manager says beforehand what frame it will draw, each program maps its window where it
// belongs and never asks to move it after: the user never sees it jump. Each manager is held to
// what it is known to say.
TEST_P(UnderManager, FormsAreMappedWhereTheyBelongAndNeverMoveAfter) {
  // The desktop was ready only once a manager known to answer had answered a window of the test's.
  if (!GetParam().answersFrameRequests) return;
  ASSERT_TRUE(Supports(screen().Connection(), "_NET_REQUEST_FRAME_EXTENTS"));
  RequestRecord record(desktop().Display());
  for (const Program* p : {&RandomFlasher(), &AlternatingFlasher()}) {
    SCOPED_TRACE(p->name);
    Process& program = Start(*p);
    const WindowId form =
        GetParam().tiles ? WaitForTiledForm(program, *p) : WaitForForm(program, *p);
    ASSERT_NE(form, 0u);
    // A manager busy with work of its own (mutter, on a loaded machine, just after it started)
    // may answer later than the program waits; the program then places the window once the frame
    // is known, after the map, as it does for a manager that never answers.
    const auto question = record.FrameQuestionBefore(form);
    ASSERT_TRUE(question.has_value()) << "the program never asked what frame it would get";
    if (!question->answered) {
      EXPECT_GE(question->created - question->asked, 450u)
          << "the program created its window without waiting for the frame";
      continue;
    }
    bool mapped = false;
    std::ostringstream moves;
    // Every request of the program's about the window, at the server's time, for a failure.
    std::ostringstream history;
    history << "asked for the frame at " << question->asked << ", answered at "
            << *question->answered << "; then";
    for (const RequestRecord::Request& r : record.ByItsOwner(form)) {
      if (r.kind == RequestRecord::Request::kMap) mapped = true;
      if (mapped && r.kind == RequestRecord::Request::kConfigure && r.moves) {
        moves << " (" << r.x << "," << r.y << ")";
      }
      static constexpr const char* kKinds[] = {"create", "map",    "configure",
                                               "ask",    "answer", "read"};
      history << " " << kKinds[r.kind] << "@" << r.time;
      if (r.moves || r.kind == RequestRecord::Request::kCreate) {
        history << "(" << r.x << "," << r.y << ")";
      }
    }
    EXPECT_TRUE(mapped) << "its map request was never recorded";
    EXPECT_EQ(moves.str(), "") << "after it was mapped, the program moved its window to; it "
                               << history.str();
  }
}

// A refused timer is reported in a box captioned with the title; after OK the program goes on and
// ends with exit code 0 when the manager closes its window.
TEST_P(UnderManager, TimerRefusalShowsABoxThenTheProgramGoesOnAndClosesWithZero) {
  const Program& p = AlternatingFlasher();
  const auto [program, form] = Open(p, {.recordText = true, .timerSwitch = true});

  ExpectRefusalBoxThenGoesOnAndClosesWithZero(program, form, p);
}

class RunUnderManager : public E2eTest,
                        public testing::WithParamInterface<std::tuple<Manager, Press>> {
 protected:
  void SetUp() override {
    UseWindowManager(std::get<0>(GetParam()).name);
    StartDesktop();
  }
};

// Green first after Run, then red and green in turn, half a second each.
TEST_P(RunUnderManager, AlternatingLampTurnsGreenAndRedOnTime) {
  const Program& p = AlternatingFlasher();
  const auto [program, form] = Open(p);
  ASSERT_EQ(screen().ClientPixel(form, p.lamp), kBlack);

  ASSERT_TRUE(PressRun(screen(), form, p, std::get<1>(GetParam())));
  ExpectAlternatesOnTime(form, p);
}

INSTANTIATE_TEST_SUITE_P(Managers, UnderManager, testing::ValuesIn(Managers()), NameOf);

INSTANTIATE_TEST_SUITE_P(Managers, RunUnderManager,
                         testing::Combine(testing::ValuesIn(Managers()),
                                          testing::Values(Press::kClick, Press::kSpace,
                                                          Press::kEnter)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" +
                                  NameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e
