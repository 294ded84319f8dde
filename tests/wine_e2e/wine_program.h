#pragma once

// What every test of the programs under Wine shares: the two programs as the screen shows them,
// and a fixture that starts one, waits for its form and watches its lamp.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "wait.h"
#include "wine_screen.h"

namespace wine_e2e {

using namespace std::chrono_literals;
using support::kPatience;
using support::WaitUntil;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kRed{255, 0, 0};
// Wine draws the frames itself (the tier's prefix has no window manager to hand them to), so an X
// window is a whole Windows window, frame included. Its default frames: a sizeable window has a
// 4-pixel border and a 19-pixel caption bar, a tool window a 3-pixel border and a 16-pixel one.
struct Frame {
  int left, top, right, bottom;
};
constexpr Frame kSizeableFrame{4, 4 + 19, 4, 4};
constexpr Frame kToolFrame{3, 3 + 16, 3, 3};

struct Program {
  const char* name;
  const char* exe;
  const char* caption;
  const char* title;
  Frame frame;
  Size client;
  Point lamp;    // the lamp's centre in the client area
  Point corner;  // inside the lamp's rectangle, outside its circle
  Point run;     // the Run button's centre
  friend void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }
};

inline const Program kRandomFlasher{"RandomFlasher", QUORVEL3_EXE,   "Random Flashing...",
                                    "Quorvel3",      kSizeableFrame, {335 - 4 - 4, 538 - 23 - 4},
                                    {160, 256},      {122, 218},     {168, 412}};
inline const Program kAlternatingFlasher{
    "AlternatingFlasher", QUORVEL_EXE, "Flashing...", "Quorvel", kToolFrame,
    {330, 454},           {164, 224},  {130, 186},    {168, 412}};

inline double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline Point Plus(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}

class WineProgramTest : public testing::Test {
 protected:
  ~WineProgramTest() override {
    if (process_ && process_->Running()) process_->Stop();
    // The next test must not find this one's windows.
    for (const char* caption : {kRandomFlasher.caption, kAlternatingFlasher.caption}) {
      WaitUntil([&] { return screen_.AllNamed(caption).empty(); });
    }
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  // Starts the executable under Wine, through `start` with its options when there are any.
  support::Process& Start(const std::string& exe,
                          const std::vector<std::string>& startOptions = {}) {
    support::Launch launch{.path = WINE_RUN, .args = {WINE_PREFIX}, .env = {}};
    if (!startOptions.empty()) {
      launch.args.insert(launch.args.end(), {"start", "/wait"});
      launch.args.insert(launch.args.end(), startOptions.begin(), startOptions.end());
      launch.args.push_back("/unix");
    }
    launch.args.push_back(exe);
    process_ = std::make_unique<support::Process>(launch);
    return *process_;
  }

  // The form, once it is on screen with its lamp drawn black; 0 (the failure recorded) if never.
  // An X window starts black, so the lamp alone proves nothing: the form's background around it
  // must be there too.
  WindowId WaitForForm(const Program& program) {
    WindowId form = 0;
    const bool shown = WaitUntil([&] {
      const auto named = screen_.Named(program.caption);
      if (named.size() != 1) return false;
      form = named.front();
      const auto client = Client(form, program);
      if (!client) return false;
      const Rgb background = screen_.Pixel(Plus(client->TopLeft(), program.corner));
      return !(background == kBlack) &&
             screen_.Pixel(Plus(client->TopLeft(), {2, 2})) == background &&
             screen_.Pixel(Plus(client->TopLeft(), program.lamp)) == kBlack;
    });
    if (!shown) {
      ADD_FAILURE() << program.caption
                    << " never showed its black lamp; the program: " << Told(*process_);
      return 0;
    }
    return form;
  }

  // The application shown minimised: Wine draws it as a bare caption bar at the foot of the
  // screen, under the title. Its rectangle; nothing (the failure recorded) if it never shows.
  std::optional<Rect> WaitForMinimised(const Program& program) {
    std::optional<Rect> minimised;
    const bool shown = WaitUntil([&] {
      for (WindowId w : screen_.Named(program.title)) {
        minimised = screen_.Client(w);
        if (minimised && minimised->h < 40 && minimised->y + minimised->h == screen_.Extent().h) {
          return true;
        }
      }
      return false;
    });
    if (!shown) {
      ADD_FAILURE() << "the application never showed minimised; the program: " << Told(*process_);
      return std::nullopt;
    }
    return minimised;
  }

  // A double click on the minimised application's caption restores it; the form, once it is back
  // on screen with its black lamp, or 0 (the failure recorded).
  WindowId Restore(const Rect& minimised, const Program& program) {
    screen_.DoubleClick({minimised.x + 40, minimised.y + minimised.h / 2});
    return WaitForForm(program);
  }

  // The client area on the screen: the X window less Wine's frame.
  std::optional<Rect> Client(WindowId form, const Program& program) {
    const auto outer = screen_.Client(form);
    if (!outer) return std::nullopt;
    const Frame& f = program.frame;
    return Rect{outer->x + f.left, outer->y + f.top, outer->w - f.left - f.right,
                outer->h - f.top - f.bottom};
  }

  Point OnScreen(WindowId form, const Program& program, Point inClient) {
    const auto client = Client(form, program);
    return client ? Plus(client->TopLeft(), inClient) : Point{-1, -1};
  }

  // The colours at a point as they change, from `origin` on, until `enough` says so or the
  // patience runs out.
  std::vector<Seen> Watch(Point p, double origin,
                          const std::function<bool(const std::vector<Seen>&)>& enough) {
    std::vector<Seen> history;
    WaitUntil([&] {
      const Rgb now = screen_.Pixel(p);
      if (history.empty() || !(history.back().colour == now)) {
        history.push_back({now, NowMs() - origin});
      }
      return enough(history);
    });
    return history;
  }

  void CloseAndExpectExit(WindowId form, int code) {
    screen_.Close(form);
    ASSERT_TRUE(process_->WaitForExit(kPatience)) << "still running after the close";
    EXPECT_TRUE(process_->Exited()) << process_->Describe();
    EXPECT_EQ(process_->ExitCode(), code) << process_->Describe();
  }

  static std::string Told(support::Process& p) { return p.Describe() + "; stderr: " + p.Stderr(); }

  std::string Scratch() {
    if (scratch_.empty()) {
      char pattern[] = "/tmp/quorvel-wine-e2e.XXXXXX";
      scratch_ = mkdtemp(pattern);
    }
    return scratch_;
  }

  WineScreen screen_;
  std::unique_ptr<support::Process> process_;
  std::string scratch_;
};

}  // namespace wine_e2e
