// What a desktop may do to a program that it did not plan for: a window manager that starts after
// the program or is replaced under it, frame extents no frame can have, the program's window
// destroyed by another client, and the program started with stderr closed.
#include <fstream>

#include "fixture.h"
#include "flapping_manager.h"
#include "presses.h"
#include "rules/placement_pace.h"

namespace e2e {
namespace {

struct LateStart {
  std::string manager;
  const Program* program;
  // The random flasher's outer size is designed, frame included; the alternating flasher keeps its
  // client size and leaves the frame to the manager.
  bool designedOuter;
  friend void PrintTo(const LateStart& l, std::ostream* out) {
    *out << l.manager << "_" << l.program->name;
  }
};

class LateManager : public E2eTest, public testing::WithParamInterface<LateStart> {};

// As a session's autostart does every day: the program shows its window before any manager runs,
// and the manager takes the window over when it starts.
TEST_P(LateManager, FramesTheFormWhereItIsDesigned) {
  const LateStart& l = GetParam();
  const Program& p = *l.program;
  UseWindowManager(std::nullopt);
  StartDesktop();
  Process& program = Start(p);
  ASSERT_TRUE(WaitUntil([&] {
    return screen().FindShownWindow(program.Pid(), p.caption) || !program.Running();
  })) << "the form never showed";
  ASSERT_TRUE(program.Running()) << program.Describe() << ": " << program.Stderr();

  desktop().ReplaceWindowManager(l.manager);
  const WindowId form = WaitForForm(program, p);
  ASSERT_NE(form, 0u);
  const Size expected = l.designedOuter ? Size{335, 538} : Size{330, 454};
  const auto measured = [&] {
    if (!l.designedOuter) return screen().Client(form).Extent();
    const auto outer = screen().Outer(form);
    return outer ? outer->Extent() : Size{};
  };
  EXPECT_TRUE(WaitUntil([&] { return measured() == expected; }))
      << (l.designedOuter ? "outer " : "client ") << measured();
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitUntil([&] { return screen().ClientPixel(form, p.lamp) != kBlack; }))
      << "Run did nothing";
}

std::string LateName(const testing::TestParamInfo<LateStart>& info) {
  return info.param.manager + "_" + info.param.program->name;
}

INSTANTIATE_TEST_SUITE_P(Managers, LateManager,
                         testing::Values(LateStart{"openbox", &RandomFlasher(), true},
                                         LateStart{"fluxbox", &RandomFlasher(), true},
                                         LateStart{"openbox", &AlternatingFlasher(), false},
                                         LateStart{"fluxbox", &AlternatingFlasher(), false}),
                         LateName);

class HostileDesktop : public E2eTest {};

// The test plays a manager that publishes frame extents no frame can have: larger than the screen,
// or a negative number as a 32-bit cardinal reads back.
// The program keeps its window where it showed it, and places it by the first real frame.
TEST_F(HostileDesktop, ExtentsNoFrameCanHaveAreIgnored) {
  UseWindowManager(std::nullopt);
  StartDesktop(1280, 1024);
  screen().ClaimToManage({"_NET_FRAME_EXTENTS"});
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  std::optional<WindowId> form;
  ASSERT_TRUE(WaitUntil([&] {
    return (form = screen().FindShownWindow(program.Pid(), p.caption)) || !program.Running();
  }));
  ASSERT_TRUE(form.has_value()) << program.Describe() << ": " << program.Stderr();
  const Rect shown{476, 137, 335, 538};
  ASSERT_TRUE(WaitUntil([&] { return screen().Client(*form) == shown; }))
      << "shown at " << screen().Client(*form);

  for (const std::vector<long>& extents : {std::vector<long>{0, 4294867296L, 0, 0},
                                           {0, 0, 40000, 0},
                                           {1753096, 0, 0, 0},
                                           {700, 700, 0, 0}}) {
    screen().SetNumbers(*form, "_NET_FRAME_EXTENTS", "CARDINAL", extents);
  }
  // Property changes reach the program in order: once it has placed the window by this frame, it
  // has read every absurd one before, and a window placed by one of them would stay there.
  screen().SetNumbers(*form, "_NET_FRAME_EXTENTS", "CARDINAL", {1, 1, 20, 5});
  const Rect framed{477, 157, 333, 513};
  EXPECT_TRUE(WaitUntil([&] { return screen().Client(*form) == framed || !program.Running(); }))
      << "the window stands at " << screen().Client(*form);
  EXPECT_TRUE(program.Running()) << program.Describe() << ": " << program.Stderr();
  EXPECT_EQ(program.Stderr(), "");
}

// A manager that says the frame is now one size and now another, without end and after every move
// it carries out: the program places its window a few times a second at most, and Space reaches
// Run while the manager goes on.
TEST_F(HostileDesktop, AManagerThatChangesTheFrameWithoutEndLeavesRoomForInput) {
  UseWindowManager(std::nullopt);
  StartDesktop(1280, 1024);
  FlappingManager manager(desktop().Display());
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  std::optional<WindowId> form;
  ASSERT_TRUE(WaitUntil([&] {
    return (form = screen().FindShownWindow(program.Pid(), p.caption)) || !program.Running();
  }));
  ASSERT_TRUE(form.has_value()) << program.Describe() << ": " << program.Stderr();
  // The frame changes reach the program: it places its window for them.
  ASSERT_TRUE(WaitUntil([&] { return manager.MovesAsked() > 0; })) << "the program never moved";
  ASSERT_TRUE(WaitUntil([&] {
    return screen().ClientPixel(*form, {p.lamp.x - 38, p.lamp.y - 38}) == kButtonFace;
  })) << "the form never drew itself";

  const auto start = std::chrono::steady_clock::now();
  const int before = manager.MovesAsked();
  screen().Key("space");
  EXPECT_TRUE(WaitForLamp(*form, p, kGreen)) << "Space never reached Run";
  const int moves = manager.MovesAsked() - before;
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
          .count();
  // At most a burst in any span, and one span may have begun just before the count did.
  const long bound = PlacementPace::kBurst * (seconds + 2);
  EXPECT_LE(moves, bound) << "moves in about " << seconds << " s";
  EXPECT_TRUE(program.Running()) << program.Describe() << ": " << program.Stderr();
}

// An X client may destroy any window. The program's window is gone, and so is the program, with
// one line that says why rather than Xlib's dump of a failed request.
TEST_F(HostileDesktop, AFormDestroyedFromOutsideEndsTheProgramWithOneLine) {
  const Program& p = AlternatingFlasher();
  const auto [program, form] = Open(p);
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  ASSERT_TRUE(WaitForLamp(form, p, kGreen));

  screen().Destroy(form);
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running without its window";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
  EXPECT_EQ(program.Stderr(),
            "Quorvel: the window \"Flashing...\" was destroyed by another program.\n");
}

// Started with stderr closed, the program's first file would take descriptor 2, and a library's
// warning would go wherever that file leads. fontconfig warns of a configuration file it cannot
// parse as it loads the face for the first text drawn.
TEST_F(HostileDesktop, StartedWithStderrClosedItStillShowsAndRuns) {
  const auto config = Scratch() / "fonts.conf";
  std::ofstream(config) << "<fontconfig><dir>unclosed";
  const Program& p = RandomFlasher();
  const auto [program, form] =
      Open(p, {.stderrClosed = true, .env = {{"FONTCONFIG_FILE", config.string()}}});
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kSpace));
  EXPECT_TRUE(WaitForLamp(form, p, kLime)) << "never lime";
  screen().Close(form);
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after its window was closed";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 0) << program.Describe();
}

// One session's manager after another while the random flasher flashes and the alternating
// flasher waits: each new manager frames both where they belong, and Run still starts the cycle.
TEST_F(HostileDesktop, ManagersReplacedUnderFlashingProgramsLeaveThemWorking) {
  // Wide enough that the centred alternating flasher leaves the random flasher's lamp in sight.
  StartDesktop(1920, 1200);
  const auto [random, flashing] = Open(RandomFlasher());
  ASSERT_TRUE(PressRun(screen(), flashing, RandomFlasher(), Press::kClick));
  ASSERT_TRUE(WaitForLamp(flashing, RandomFlasher(), kLime));
  Process& alternating = Start(AlternatingFlasher());
  ASSERT_NE(WaitForForm(alternating, AlternatingFlasher()), 0u);

  for (const char* manager : {"fluxbox", "twm", "icewm", "openbox"}) {
    SCOPED_TRACE(manager);
    desktop().ReplaceWindowManager(manager);
    ASSERT_NE(WaitForForm(random, RandomFlasher()), 0u);
    ASSERT_NE(WaitForForm(alternating, AlternatingFlasher()), 0u);
    EXPECT_TRUE(WaitForLamp(flashing, RandomFlasher(), kLime)) << "the lamp stopped";
  }
  const WindowId waiting = WaitForForm(alternating, AlternatingFlasher());
  ASSERT_TRUE(PressRun(screen(), waiting, AlternatingFlasher(), Press::kClick));
  EXPECT_TRUE(WaitForLamp(waiting, AlternatingFlasher(), kGreen)) << "Run did nothing";
  EXPECT_TRUE(WaitForLamp(waiting, AlternatingFlasher(), kRed)) << "the lamp stopped at green";
  EXPECT_EQ(random.Stderr() + alternating.Stderr(), "");
}

}  // namespace
}  // namespace e2e
