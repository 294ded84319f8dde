// Both programs natively on Wayland, as a user of a Wayland desktop without Xwayland meets them:
// under a headless sway that runs no X server at all, where sway itself says the window is a
// Wayland (xdg-shell) client. The client size, the black lamp and Run's look read back from the
// output, Space and Enter pressing Run through a virtual keyboard, Esc doing nothing, the lamp's
// colours on time, scroll bars, error boxes, and closing with exit code 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "alternation.h"
#include "compositor.h"
#include "process.h"
#include "programs.h"
#include "sway_probe.h"
#include "wait.h"

namespace {

using e2e::AlternatingFlasher;
using e2e::kBlack;
using e2e::kButtonFace;
using e2e::kGreen;
using e2e::kLime;
using e2e::kRed;
using e2e::Program;
using e2e::RandomFlasher;
using namespace support;

// The classic bevel's shades, and the dark of the focus rectangle and the caption.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLight{223, 223, 223};
constexpr Rgb kShadow{128, 128, 128};
// Run's rectangle in both forms' client areas, as designed.
constexpr Rect kRun{32, 400, 273, 25};
// In an error box's client area: the stop sign's red, between its rim and its cross.
constexpr Point kStopSignRed{28, 16};

// The tests' mouse (virtual_pointer.cpp), plugged in for the whole session; each command returns
// once sway has taken it.
class VirtualPointer {
 public:
  explicit VirtualPointer(Compositor& sway) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the virtual pointer");
    const CompositorOptions& o = sway.Options();
    process_ = std::make_unique<Process>(
        Launch{.path = VIRTUAL_POINTER_EXECUTABLE,
               .args = {std::to_string(o.width / o.scale), std::to_string(o.height / o.scale)},
               .env = sway.WaylandEnvironment(),
               .inheritFd = ends[0]});
    close(ends[0]);
    commands_ = ends[1];
    EXPECT_TRUE(AwaitSaid("plugged in\n")) << "the virtual pointer was never plugged in";
  }
  ~VirtualPointer() { close(commands_); }
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  void MoveTo(Point p) { Send("move " + std::to_string(p.x) + " " + std::to_string(p.y)); }
  void Button(const std::string& pressOrRelease) { Send(pressOrRelease); }
  void Wheel(int notches) { Send("wheel " + std::to_string(notches)); }

 private:
  void Send(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(write(commands_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_TRUE(AwaitSaid("done " + std::to_string(++sent_) + "\n"))
        << "the virtual pointer never carried out \"" << command << "\"";
  }

  bool AwaitSaid(const std::string& text) {
    const bool said = WaitUntil(
        [&] { return process_->Stdout().find(text) != std::string::npos || !process_->Running(); });
    const bool ok = said && process_->Stdout().find(text) != std::string::npos;
    if (!ok) ADD_FAILURE() << process_->Describe() << ": " << process_->Stderr();
    return ok;
  }

  std::unique_ptr<Process> process_;
  int commands_ = -1;
  int sent_ = 0;
};

// The system's refusal of new timers (the preloaded refusal library), switched from the test.
class RefusalSwitch {
 public:
  RefusalSwitch() {
    std::string dir = (std::filesystem::temp_directory_path() / "quorvel-refusal-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("no scratch directory");
    dir_ = dir;
  }
  ~RefusalSwitch() { std::filesystem::remove_all(dir_); }
  RefusalSwitch(const RefusalSwitch&) = delete;
  RefusalSwitch& operator=(const RefusalSwitch&) = delete;

  std::map<std::string, std::optional<std::string>> Environment() const {
    return {{"LD_PRELOAD", TIMERFD_REFUSAL_LIBRARY}, {"TIMERFD_REFUSAL_SWITCH", Switch()}};
  }
  void Refuse(bool refuse) const {
    if (refuse) {
      std::ofstream(Switch()).put('\n');
    } else {
      std::filesystem::remove(Switch());
    }
  }

 private:
  std::string Switch() const { return (dir_ / "refuse-timers").string(); }
  std::filesystem::path dir_;
};

class NativeSway : public testing::Test {
 protected:
  void SetUp() override { StartSway(1); }

  void StartSway(int scale) {
    // sway tiles a window unless told to float it: the random flasher then gets its own size,
    // as on a floating desktop. The tool window, of a fixed size, sway floats by itself.
    sway_ = std::make_unique<Compositor>(
        CompositorOptions{.name = "sway",
                          .scale = scale,
                          .xwayland = false,
                          .config = {"for_window [app_id=\"Quorvel3\"] floating enable"}});
    PlugInKeyboard();
    pointer_ = std::make_unique<VirtualPointer>(*sway_);
  }

  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "sway: " << sway_->State();
  }

  // sway offers its seat's keyboard only while a keyboard is plugged in, and a program hears keys
  // only through a keyboard it took while one was: a virtual keyboard stays plugged in for the
  // whole session, as a user's does. Each press then comes from a keyboard of its own.
  void PlugInKeyboard() {
    keyboard_ = std::make_unique<Process>(
        Launch{.path = "wtype", .args = {"-s", "600000"}, .env = sway_->WaylandEnvironment()});
    std::string inputs;
    const bool plugged = WaitUntil([&] {
      Process probe(Launch{.path = "swaymsg",
                           .args = {"-t", "get_inputs", "-r"},
                           .env = sway_->WaylandEnvironment()});
      inputs = probe.WaitForExit(kPatience) ? probe.Stdout() : "";
      return inputs.find("\"type\": \"keyboard\"") != std::string::npos || !keyboard_->Running();
    });
    ASSERT_TRUE(plugged && keyboard_->Running())
        << "the virtual keyboard never showed among sway's inputs: " << inputs << "; wtype "
        << keyboard_->Describe() << " " << keyboard_->Stderr();
  }

  Process& Start(const Program& program,
                 const std::map<std::string, std::optional<std::string>>& env = {}) {
    Launch launch{.path = program.executable, .env = sway_->WaylandEnvironment()};
    for (const auto& [name, value] : env) launch.env[name] = value;
    programs_.push_back(std::make_unique<Process>(launch));
    return *programs_.back();
  }

  // The program's window once sway shows it where it stays, floating, drawn: its lamp black on
  // the form's face. sway maps a window, then floats and centres it: only a window that stood at
  // the same place across a whole look at its pixels has arrived. A window that never does ends
  // the test, having said what sway showed instead.
  SwayView WaitForForm(Process& program, const Program& p) {
    std::vector<SwayView> views;
    std::optional<SwayView> form;
    std::optional<Rect> before;
    Rgb lamp{-1, -1, -1};
    Rgb beside{-1, -1, -1};
    const bool drawn = WaitUntil([&] {
      if (!program.Running()) return true;
      views = SwayViews(*sway_);
      form.reset();
      for (const SwayView& view : views) {
        if (view.pid == program.Pid() && view.appId == p.title && view.floating) form = view;
      }
      if (!form) return false;
      const bool stood = before == form->client;
      before = form->client;
      lamp = PixelOf(*form, p.lamp);
      beside = PixelOf(*form, {p.lamp.x - 38, p.lamp.y - 38});
      return stood && lamp == kBlack && beside == kButtonFace;
    });
    if (!drawn || !form || !program.Running()) {
      ADD_FAILURE() << "the form never stood floating and drawn: sway shows" << Describe(views)
                    << "; the lamp is " << lamp << ", beside it " << beside << "; the program "
                    << program.Describe() << ", its stderr: " << program.Stderr();
      return {};
    }
    return *form;
  }

  Rgb PixelOf(const SwayView& form, Point p) {
    return GrabOutput(*sway_, {form.client.x + p.x, form.client.y + p.y, 1, 1}).At(0, 0);
  }

  // The program's views with the caption, as sway shows them now.
  std::vector<SwayView> ViewsCaptioned(const Process& program, const std::string& caption) {
    std::vector<SwayView> views = SwayViews(*sway_);
    std::erase_if(views,
                  [&](const SwayView& v) { return v.pid != program.Pid() || v.title != caption; });
    return views;
  }

  // An error box of the program's once sway shows it floating, where it stays, drawn: the stop
  // sign's red above its cross. Nothing when none comes; the failure says what sway showed.
  std::optional<SwayView> WaitForBox(Process& program, const std::string& caption) {
    std::vector<SwayView> boxes;
    std::optional<Rect> before;
    Rgb sign{-1, -1, -1};
    const bool drawn = WaitUntil([&] {
      if (!program.Running()) return true;
      boxes = ViewsCaptioned(program, caption);
      if (boxes.empty() || !boxes.back().floating) return false;
      const bool stood = before == boxes.back().client;
      before = boxes.back().client;
      sign = PixelOf(boxes.back(), kStopSignRed);
      return stood && sign == kRed;
    });
    if (!drawn || boxes.empty() || !program.Running()) {
      ADD_FAILURE() << "no box \"" << caption << "\" stood floating and drawn: sway shows"
                    << Describe(SwayViews(*sway_)) << "; the sign is " << sign << "; the program "
                    << program.Describe() << ", its stderr: " << program.Stderr();
      return std::nullopt;
    }
    return boxes.back();
  }

  // A box's OK, centred below its text, has the focus: raised, with its dotted rectangle.
  void ExpectOkFocused(const SwayView& box) {
    const Rect ok = OkOf(box);
    EXPECT_EQ(PixelOf(box, {ok.x, ok.y}), kWhite) << "OK's raised edge, in " << box;
    EXPECT_EQ(PixelOf(box, {ok.x + 4, ok.y + 4}), kBlack) << "OK's focus rectangle, in " << box;
    EXPECT_EQ(PixelOf(box, {ok.x + 5, ok.y + 4}), kButtonFace) << "between its dots, in " << box;
  }

  static Rect OkOf(const SwayView& box) {
    return {(box.client.w - 75) / 2, box.client.h - 12 - 23, 75, 23};
  }

  void Click(const SwayView& view, Point p) {
    pointer_->MoveTo({view.client.x + p.x, view.client.y + p.y});
    pointer_->Button("press");
    pointer_->Button("release");
  }

  // Presses a key on a keyboard of its own, as wtype does: down and up.
  void Type(const std::string& key) {
    Process wtype(Launch{.path = "wtype", .args = {"-k", key}, .env = sway_->WaylandEnvironment()});
    ASSERT_TRUE(wtype.WaitForExit(kPatience) && wtype.ExitCode() == 0)
        << "wtype -k " << key << ": " << wtype.Describe() << " " << wtype.Stderr();
  }

  // After Run: green first, then red and green in turn, half a second each, read from the output.
  void ExpectAlternatesOnTime(Process& program, const SwayView& form, const Program& p) {
    e2e::ExpectAlternatesOnTime([&]() -> std::optional<Rgb> {
      if (!program.Running()) return std::nullopt;
      return PixelOf(form, p.lamp);
    });
    EXPECT_TRUE(program.Running()) << program.Describe() << ", its stderr: " << program.Stderr();
  }

  // Closing the window as the user does from sway (its kill asks the window to close) ends the
  // program with exit code 0.
  void ExpectClosesWithZero(Process& program) {
    ASSERT_TRUE(SwayCommand(*sway_, "[pid=" + std::to_string(program.Pid()) + "] kill"));
    ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after its window was closed";
    EXPECT_TRUE(program.Exited() && program.ExitCode() == 0)
        << program.Describe() << ", its stderr: " << program.Stderr();
  }

  std::unique_ptr<Compositor> sway_;
  std::unique_ptr<Process> keyboard_;
  std::unique_ptr<VirtualPointer> pointer_;
  std::vector<std::unique_ptr<Process>> programs_;  // declared last: they end first
};

// The client area is what the designed outer size leaves inside the classic frame, 327 x 511,
// whatever frame sway draws around it; Run is drawn as on X11: raised, captioned, focused.
TEST_F(NativeSway, RandomFlasherOpensNativelyAtItsClassicClientSizeWithRunRaisedAndFocused) {
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());
  EXPECT_EQ(form.shell, "xdg_shell");
  EXPECT_EQ(form.title, p.caption);
  EXPECT_EQ(form.client.Extent(), (Size{327, 511})) << form;

  const Image run =
      GrabOutput(*sway_, {form.client.x + kRun.x, form.client.y + kRun.y, kRun.w, kRun.h});
  struct Expected {
    const char* what;
    Point at;  // in Run's rectangle
    Rgb colour;
  };
  const Expected edges[] = {
      {"the outer highlight, top left", {0, 0}, kWhite},
      {"the outer highlight, top", {100, 0}, kWhite},
      {"the outer dark shadow, bottom right", {kRun.w - 1, kRun.h - 1}, kBlack},
      {"the outer dark shadow, bottom", {100, kRun.h - 1}, kBlack},
      {"the inner light, left", {1, 10}, kLight},
      {"the inner shadow, right", {kRun.w - 2, 10}, kShadow},
      {"the focus rectangle's first dot", {4, 4}, kBlack},
      {"between the focus rectangle's dots", {5, 4}, kButtonFace},
      {"the face inside the focus rectangle", {20, 12}, kButtonFace},
  };
  for (const Expected& e : edges) EXPECT_EQ(run.At(e.at.x, e.at.y), e.colour) << e.what;
  // The caption: dark pixels in the middle of the button, and only there.
  int captionPixels = 0;
  int strayPixels = 0;
  for (int y = 6; y < kRun.h - 6; ++y) {
    for (int x = 6; x < kRun.w - 6; ++x) {
      const Rgb c = run.At(x, y);
      if (c.r + c.g + c.b >= 3 * 96) continue;
      ++(std::abs(x - kRun.w / 2) < 20 ? captionPixels : strayPixels);
    }
  }
  EXPECT_GT(captionPixels, 20) << "no caption in the middle of Run";
  EXPECT_EQ(strayPixels, 0) << "dark pixels on Run away from its caption";

  ExpectClosesWithZero(program);
}

// The tool window has a fixed size, which sway floats as it is (WaitForForm waits for a floating
// window). Esc closes nothing; Space presses Run, and the lamp alternates on time.
TEST_F(NativeSway, AlternatingFlasherIsAFixedToolWindowThatSpaceRunsAndEscLeavesOpen) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());
  EXPECT_EQ(form.shell, "xdg_shell");
  EXPECT_EQ(form.client.Extent(), (Size{330, 454})) << form;

  Type("Escape");
  Type("space");
  ExpectAlternatesOnTime(program, form, p);
  EXPECT_TRUE(program.Running()) << program.Describe();

  ExpectClosesWithZero(program);
}

enum class Way { kEnter, kClick };
void PrintTo(Way way, std::ostream* out) {
  *out << (way == Way::kEnter ? "Enter" : "Click");
}

class RandomFlasherRun : public NativeSway, public testing::WithParamInterface<Way> {};

// Enter and a click on Run press it too: the random flasher's lamp flashes lime.
TEST_P(RandomFlasherRun, FlashesLime) {
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());

  if (GetParam() == Way::kEnter) {
    Type("Return");
  } else {
    pointer_->MoveTo({form.client.x + p.run.x, form.client.y + p.run.y});
    pointer_->Button("press");
    pointer_->Button("release");
  }
  Rgb lamp = kBlack;
  EXPECT_TRUE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) == kLime; }))
      << "the lamp never flashed lime; it is " << lamp;

  ExpectClosesWithZero(program);
}

INSTANTIATE_TEST_SUITE_P(Ways, RandomFlasherRun, testing::Values(Way::kEnter, Way::kClick),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// Run held down with the mouse shows sunken and presses nothing yet: the alternating flasher's
// lamp, green half a second after Run, stays black while it is held longer than that. Let go, Run
// comes up, and green follows half a second later.
TEST_F(NativeSway, RunHeldWithTheMouseShowsSunkenAndPressesOnlyWhenLetGo) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());

  pointer_->MoveTo({form.client.x + p.run.x, form.client.y + p.run.y});
  pointer_->Button("press");
  const Point insideCorner{kRun.x + 1, kRun.y + 1};
  Rgb edge{-1, -1, -1};
  EXPECT_TRUE(WaitUntil([&] { return (edge = PixelOf(form, insideCorner)) == kShadow; }))
      << "Run never showed sunken; inside its top-left corner is " << edge;
  Rgb lamp = kBlack;
  EXPECT_FALSE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) != kBlack; }, 700ms))
      << "the lamp turned " << lamp << " while Run was held";

  pointer_->Button("release");
  const auto letGo = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) == kGreen; }))
      << "the lamp never turned green; it is " << lamp;
  // A click taken at the press would have shown green by now, or within moments.
  EXPECT_GE(std::chrono::steady_clock::now() - letGo, 250ms) << "green came too soon after Run";
  EXPECT_TRUE(WaitUntil([&] { return (edge = PixelOf(form, insideCorner)) == kLight; }))
      << "Run never came up again; inside its top-left corner is " << edge;

  ExpectClosesWithZero(program);
}

// Smaller than its controls, which reach 305 across and 425 down, the random flasher's client
// area scrolls under bars drawn as on X11. An arrow moves the view a line, as a notch of the wheel
// does; an arrow held repeats until the end of the range; the thumb dragged back brings the view
// back; the wheel on the horizontal bar moves that one. The lamp's top and left edges, at 216 and
// 120 in the layout, show where the view stands.
TEST_F(NativeSway, RandomFlasherSmallerThanItsControlsScrollsAsOnX11) {
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());

  // 250 x 380 leaves a view of 233 x 363 beside the bars: a range of 72 across and 62 down. sway
  // sizes the window with its frame, which the second request adds.
  const std::string self = "[pid=" + std::to_string(program.Pid()) + "] ";
  const Size wanted{250, 380};
  Size asked = wanted;
  bool resized = false;
  for (int attempt = 0; attempt < 2 && !resized; ++attempt) {
    const Size before = form.client.Extent();
    ASSERT_TRUE(SwayCommand(*sway_, self + "resize set width " + std::to_string(asked.w) +
                                        " px height " + std::to_string(asked.h) + " px"));
    WaitUntil([&] {
      for (const SwayView& view : SwayViews(*sway_)) {
        if (view.pid == program.Pid()) form = view;
      }
      return form.client.Extent() != before;
    });
    resized = form.client.Extent() == wanted;
    asked = {asked.w + wanted.w - form.client.w, asked.h + wanted.h - form.client.h};
  }
  ASSERT_TRUE(resized) << "the window never took 250 x 380: " << form;

  // The vertical bar as FLTK draws it: the upper arrow raised, its triangle black, the trough
  // FLTK's darker grey below the thumb.
  struct Expected {
    const char* what;
    Point at;
    Rgb colour;
  };
  const Rgb kFltkEdge{245, 245, 245};
  const Rgb kTrough{149, 149, 149};
  Rgb seen{-1, -1, -1};
  for (const Expected& e :
       {Expected{"the upper arrow's raised edge", {233, 0}, kFltkEdge},
        Expected{"its dark edge", {249, 16}, kBlack}, Expected{"its triangle", {241, 9}, kBlack},
        Expected{"the trough below the thumb", {241, 320}, kTrough},
        Expected{"the corner between the bars", {241, 371}, kButtonFace}}) {
    EXPECT_TRUE(WaitUntil([&] { return (seen = PixelOf(form, e.at)) == e.colour; }))
        << e.what << " at " << e.at << " is " << seen;
  }

  // The view's start, read from just inside and outside the lamp's top and left edges (its
  // smoothed rim lies between): all within the view, clear of the bars.
  std::string lampEdges;
  const auto viewStandsAt = [&](int x, int y) {
    const Point inside[] = {{160 - x, 218 - y}, {122 - x, 256 - y}};
    const Point outside[] = {{160 - x, 213 - y}, {117 - x, 256 - y}};
    return WaitUntil([&] {
      std::ostringstream seen;
      bool there = true;
      for (int i = 0; i < 2; ++i) {
        const Rgb in = PixelOf(form, inside[i]);
        const Rgb out = PixelOf(form, outside[i]);
        seen << " " << inside[i] << " " << in << ", " << outside[i] << " " << out << ";";
        there = there && in == kBlack && out == kButtonFace;
      }
      lampEdges = seen.str();
      return there;
    });
  };
  EXPECT_TRUE(viewStandsAt(0, 0)) << "the lamp is not where it was designed: the lamp shows"
                                  << lampEdges;

  Click(form, {241, 354});  // the lower arrow
  EXPECT_TRUE(viewStandsAt(0, 16))
      << "the lower arrow did not move the view a line: the lamp shows" << lampEdges;
  pointer_->MoveTo({form.client.x + 60, form.client.y + 100});
  pointer_->Wheel(1);
  EXPECT_TRUE(viewStandsAt(0, 32))
      << "a notch of the wheel did not move the view a line: the lamp shows" << lampEdges;

  // Held, the arrow goes on past its one line, to the end of the range.
  pointer_->MoveTo({form.client.x + 241, form.client.y + 354});
  pointer_->Button("press");
  EXPECT_TRUE(viewStandsAt(0, 62))
      << "the held arrow did not repeat to the range's end: the lamp shows" << lampEdges;
  pointer_->Button("release");

  // The thumb, 281 of the trough's 329 pixels, travels 48 for the range of 62: dragged up by 100
  // it is back at the top.
  pointer_->MoveTo({form.client.x + 241, form.client.y + 200});
  pointer_->Button("press");
  pointer_->MoveTo({form.client.x + 241, form.client.y + 100});
  pointer_->Button("release");
  EXPECT_TRUE(viewStandsAt(0, 0)) << "the dragged thumb did not bring the view back: the lamp shows"
                                  << lampEdges;

  pointer_->MoveTo({form.client.x + 100, form.client.y + 371});
  pointer_->Wheel(1);
  EXPECT_TRUE(viewStandsAt(16, 0))
      << "the wheel on the horizontal bar did not move it: the lamp shows" << lampEdges;

  ExpectClosesWithZero(program);
}

// Timers refused at Run come up in a box over the form, captioned with the program's title, with
// OK focused. While it is up the form takes no input: Run clicked presses nothing. OK closes it,
// and the program goes on: with timers granted again, Run starts the lamp. The refusal is raised
// in the Wayland module's own timer service and handled in the program: it crosses the module's
// edge as the one type both know.
TEST_F(NativeSway, RefusedTimersAreShownInABoxThatHoldsTheInputUntilOk) {
  const RefusalSwitch refusal;
  const Program& p = AlternatingFlasher();
  Process& program = Start(p, refusal.Environment());
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());

  refusal.Refuse(true);
  Type("space");
  const std::optional<SwayView> box = WaitForBox(program, p.title);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->appId, p.title);
  ExpectOkFocused(*box);

  refusal.Refuse(false);
  Click(form, p.run);
  // sway raises the form it was clicked on over the box, as it does any floating window; the
  // user brings the box back by focusing it.
  ASSERT_TRUE(SwayCommand(
      *sway_, "[pid=" + std::to_string(program.Pid()) + " title=\"^" + p.title + "$\"] focus"));
  Click(*box, {OkOf(*box).x + 10, OkOf(*box).y + 10});
  EXPECT_TRUE(WaitUntil([&] { return ViewsCaptioned(program, p.title).empty(); }))
      << "OK left the box up: sway shows" << Describe(SwayViews(*sway_));
  Rgb lamp = kBlack;
  EXPECT_FALSE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) != kBlack; }, 700ms))
      << "the lamp turned " << lamp << ": Run was pressed under the box";

  Type("space");
  EXPECT_TRUE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) == kGreen; }))
      << "the lamp never turned green once timers were granted; it is " << lamp;
  ExpectClosesWithZero(program);
}

// The alternating flasher's second timer rearms the first at every tick: with timers refused
// while it runs, each tick raises a box, the next one over the last, so ticks go on beneath a box.
// The newest box has the input: Enter closes the boxes one by one, newest first. With timers
// granted again beneath them, the lamp alternates once they are gone.
TEST_F(NativeSway, TimersTickBeneathABoxAndABoxOnABoxTakesTheInput) {
  const RefusalSwitch refusal;
  const Program& p = AlternatingFlasher();
  Process& program = Start(p, refusal.Environment());
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());
  Type("space");
  Rgb lamp = kBlack;
  ASSERT_TRUE(WaitUntil([&] { return (lamp = PixelOf(form, p.lamp)) == kGreen; }))
      << "the lamp never turned green; it is " << lamp;

  refusal.Refuse(true);
  std::vector<SwayView> boxes;
  const bool twoBoxes = WaitUntil([&] {
    boxes = ViewsCaptioned(program, p.title);
    return boxes.size() >= 2 || !program.Running();
  });
  refusal.Refuse(false);
  ASSERT_TRUE(twoBoxes && boxes.size() >= 2)
      << "no box came over a box: sway shows" << Describe(SwayViews(*sway_)) << "; the program "
      << program.Describe() << ", its stderr: " << program.Stderr();
  for (std::size_t up = ViewsCaptioned(program, p.title).size(); up > 0; --up) {
    ASSERT_TRUE(WaitForBox(program, p.title));
    Type("Return");
    ASSERT_TRUE(WaitUntil([&] { return ViewsCaptioned(program, p.title).size() < up; }))
        << "Enter left " << up << " boxes up: sway shows" << Describe(SwayViews(*sway_));
  }
  // The lamp goes on from wherever it is in its cycle: red and green in turn.
  std::vector<Rgb> colours;
  EXPECT_TRUE(WaitUntil([&] {
    const Rgb now = PixelOf(form, p.lamp);
    if (colours.empty() || colours.back() != now) colours.push_back(now);
    return colours.size() >= 4;
  })) << colours.size()
      << " colours seen once the boxes were gone";
  for (std::size_t i = 1; i < colours.size(); ++i) {
    EXPECT_TRUE((colours[i - 1] == kGreen && colours[i] == kRed) ||
                (colours[i - 1] == kRed && colours[i] == kGreen))
        << "from " << colours[i - 1] << " to " << colours[i];
  }
  ExpectClosesWithZero(program);
}

// Timers refused as the program starts: a box captioned "Application Error" and no form. Esc
// closes it, as OK would, and the program ends with exit code 1.
TEST_F(NativeSway, TimersRefusedAtStartAreAnApplicationErrorBoxAndExitOne) {
  const RefusalSwitch refusal;
  refusal.Refuse(true);
  const Program& p = RandomFlasher();
  Process& program = Start(p, refusal.Environment());
  const std::optional<SwayView> box = WaitForBox(program, "Application Error");
  ASSERT_TRUE(box);
  ExpectOkFocused(*box);
  EXPECT_TRUE(ViewsCaptioned(program, p.caption).empty()) << "the form showed as well";

  Type("Escape");
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after Esc";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1)
      << program.Describe() << ", its stderr: " << program.Stderr();
}

// A compositor that goes away ends the program with one line that says so, and exit code 1.
TEST_F(NativeSway, WhenTheCompositorGoesAwayTheProgramSaysSoInOneLineAndExitsWithOne) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());

  sway_->process().Stop();
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after sway went away";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
  const std::string err = program.Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.starts_with("Quorvel: the connection to the Wayland compositor was lost")) << err;
}

// On an output at scale 2 the window is drawn at twice its logical size, with the compositor
// told so, and not doubled by the compositor: so the lamp's edge and the caption are sharp. The
// frame is asked of the compositor. The protocol itself, as the program's libwayland logs it, and
// the output's own pixels are the proof. (sway 1.7 draws its frame but never answers the request
// with the mode it chose.)
TEST_F(NativeSway, AtScaleTwoTheWindowIsDrawnAtTwiceItsPixelsAndAsksTheCompositorForItsFrame) {
  pointer_.reset();
  keyboard_.reset();
  sway_.reset();
  StartSway(2);
  const Program& p = AlternatingFlasher();
  Process& program = Start(p, {{"WAYLAND_DEBUG", "client"}});
  const SwayView form = WaitForForm(program, p);
  ASSERT_EQ(form.pid, program.Pid());
  EXPECT_EQ(form.client.Extent(), (Size{330, 454})) << form;

  // What the program asked for last, once sway's answers are in: the output's scale, and a buffer
  // of twice the client area's width and height. Read after the form was seen drawn at scale 2.
  const std::string log = program.Stderr();
  const auto said = [&](const std::string& text) { return log.find(text) != std::string::npos; };
  EXPECT_TRUE(said(".set_buffer_scale(2)")) << "no buffer scale 2 asked for";
  EXPECT_TRUE(said(", 0, 660, 908, 2640, ")) << "no 660x908 buffer made";
  EXPECT_TRUE(said("zxdg_toplevel_decoration_v1@") && said(".set_mode(2)"))
      << "no server-side decoration asked for";

  // Sharp, not doubled: read at the output's own pixels, the lamp's rim and Run's caption show
  // detail finer than a logical pixel. A window drawn at 1x and doubled by sway has every 2x2
  // block of pixels that one logical pixel covers in one colour.
  const Image client = GrabOutput(*sway_, form.client, 2);
  int finer = 0;
  for (int y = 0; y + 1 < client.Area().h; y += 2) {
    for (int x = 0; x + 1 < client.Area().w; x += 2) {
      const Rgb c = client.At(x, y);
      if (client.At(x + 1, y) != c || client.At(x, y + 1) != c || client.At(x + 1, y + 1) != c) {
        ++finer;
      }
    }
  }
  EXPECT_GE(finer, 100) << "logical pixels with detail of their own; the lamp's centre reads "
                        << client.At(2 * p.lamp.x, 2 * p.lamp.y);

  ExpectClosesWithZero(program);
}

}  // namespace
