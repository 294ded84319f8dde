/*
 * Runs one Windows program per test under Wine and judges it from outside, by its windows and the
 * colours of its pixels. A test calls Start first, which fills process_; WaitForForm then yields
 * the window id that OnScreen turns into screen points for Watch. CloseAndExpectExit ends the
 * normal path, and the destructor cleans up after a test that stopped early.
 */
#include "fixture.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "wait.h"

namespace wine_e2e {

using support::kPatience;
using support::WaitUntil;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Point Plus(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}

WineProgramTest::~WineProgramTest() {
  // Stopped first, since a running program would keep its windows and the wait below would use up
  // its patience.
  if (process_ && process_->Running()) process_->Stop();
  // The next test must not find this one's windows.
  for (const char* caption : {kRandomFlasher.caption, kAlternatingFlasher.caption}) {
    WaitUntil([&] { return screen_.AllNamed(caption).empty(); });
  }
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
}

support::Process& WineProgramTest::Start(const std::string& exe,
                                         const std::vector<std::string>& startOptions) {
  support::Launch launch{.path = WINE_RUN, .args = {WINE_PREFIX}, .env = {}};
  if (!startOptions.empty()) {
    // With /wait, start stays until the program ends, so process_ still stands for the program's
    // run and its exit code.
    launch.args.insert(launch.args.end(), {"start", "/wait"});
    launch.args.insert(launch.args.end(), startOptions.begin(), startOptions.end());
    launch.args.push_back("/unix");
  }
  launch.args.push_back(exe);
  process_ = std::make_unique<support::Process>(launch);
  return *process_;
}

WindowId WineProgramTest::WaitForForm(const Program& program) {
  WindowId form = 0;
  const bool shown = WaitUntil([&] {
    const auto named = screen_.Named(program.caption);
    // None or several matches mean polling again, so the id is never picked from an ambiguous set.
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

std::optional<Rect> WineProgramTest::Client(WindowId form, const Program& program) {
  const auto outer = screen_.Client(form);
  if (!outer) return std::nullopt;
  const Frame& f = program.frame;
  // A 335 by 538 window with the sizeable frame (4, 23, 4, 4) gives a client area of 327 by 511.
  return Rect{outer->x + f.left, outer->y + f.top, outer->w - f.left - f.right,
              outer->h - f.top - f.bottom};
}

Point WineProgramTest::OnScreen(WindowId form, const Program& program, Point inClient) {
  const auto client = Client(form, program);
  return client ? Plus(client->TopLeft(), inClient) : Point{-1, -1};
}

std::vector<Seen> WineProgramTest::Watch(
    Point p, double origin, const std::function<bool(const std::vector<Seen>&)>& enough) {
  std::vector<Seen> history;
  WaitUntil([&] {
    const Rgb now = screen_.Pixel(p);
    // Only changes are stored: black, black, lime makes two entries, the first being the colour at
    // the start. So `enough` always gets a non-empty history and may use back().
    if (history.empty() || !(history.back().colour == now)) {
      history.push_back({now, NowMs() - origin});
    }
    return enough(history);
  });
  return history;
}

void WineProgramTest::CloseAndExpectExit(WindowId form, int code) {
  screen_.Close(form);
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_TRUE(process_->WaitForExit(kPatience)) << "still running after the close";
  EXPECT_TRUE(process_->Exited()) << process_->Describe();
  EXPECT_EQ(process_->ExitCode(), code) << process_->Describe();
}

std::string WineProgramTest::Told(support::Process& p) {
  return p.Describe() + "; stderr: " + p.Stderr();
}

std::string WineProgramTest::Scratch() {
  if (scratch_.empty()) {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/quorvel-wine-e2e.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
      throw std::runtime_error(std::string("no scratch directory: ") + std::strerror(errno));
    }
    scratch_ = made;
  }
  return scratch_;
}

}  // namespace wine_e2e
