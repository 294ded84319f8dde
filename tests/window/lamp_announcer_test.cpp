// The lamp's colour as a screen reader hears it, from the announcer that paces what it is told, on
// FLTK's own loop and the clock the programs use: however fast the lamp changes, once it stops the
// last colour told is the one it shows. What is held back waits on a timeout of the loop; a build
// that never serves that leaves an earlier colour as the last word, and the case says which.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <atk/atk.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fltk_x11/accessibility/lamp_announcer.h"
#include "rules/lamp_speech.h"
#include "wait.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct Change {
  int atMs;  // from the first change
  TColor color;
};

struct Case {
  const char* name;
  std::vector<Change> changes;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// A lamp that flickers through its colours every `everyMs` for `forMs`, ending on `last`.
std::vector<Change> Flicker(int everyMs, int forMs, TColor last) {
  const TColor colors[] = {clRed, clLime, clGreen, clBlack};
  std::vector<Change> changes;
  for (int t = 0, i = 0; t < forMs; t += everyMs, ++i) changes.push_back({t, colors[i % 4]});
  changes.push_back({forMs, last});
  return changes;
}

const Case kCases[] = {
    {"OneChange", {{0, clRed}}},
    {"ABurstWithinOneIntervalEndsOnItsLast",
     {{0, clRed}, {1, clLime}, {2, clGreen}, {3, clLime}, {4, clRed}, {5, clGreen}}},
    {"TwoChangesAFewMillisecondsApart", {{0, clRed}, {5, clLime}}},
    {"BackToTheColourToldLast", {{0, clRed}, {5, clLime}, {10, clRed}}},
    {"FlickeringForLongerThanAnInterval", Flicker(3, 600, clGreen)},
    {"FlickeringThatEndsJustAfterAnAnnouncement",
     Flicker(50, AnnouncementPacing::kIntervalMs + 1, 0x00123456)},
};

// FLTK runs the timeouts that are due at the start of a wait, then waits on: a byte written here
// by what they do ends that wait, so that the test looks again at once.
class Waker {
 public:
  Waker() {
    if (pipe(fds_) != 0) throw std::runtime_error("no pipe for the loop's wake-ups");
    Fl::add_fd(fds_[0], FL_READ, &Waker::Drain);
  }
  ~Waker() {
    Fl::remove_fd(fds_[0]);
    close(fds_[0]);
    close(fds_[1]);
  }
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;

  void Poke() { EXPECT_EQ(write(fds_[1], "w", 1), 1); }

 private:
  static void Drain(int fd, void*) {
    char byte;
    EXPECT_EQ(read(fd, &byte, 1), 1);
  }

  int fds_[2] = {-1, -1};
};

// What the lamp's object told its listeners, in order: its description each time it changed.
struct Listener {
  std::vector<std::string> told;
  Waker* waker;
};

void Heard(AtkObject* lamp, AtkPropertyValues*, gpointer listener) {
  auto* l = static_cast<Listener*>(listener);
  l->told.push_back(atk_object_get_description(lamp));
  l->waker->Poke();
}

// One change of the schedule, made from the loop as a timer tick makes it.
struct Pending {
  LampAnnouncer* announcer;
  TColor color;
  int* made;
  Waker* waker;
};

void Make(void* pending) {
  const auto* p = static_cast<Pending*>(pending);
  p->announcer->Changed(p->color);
  ++*p->made;
  p->waker->Poke();
}

std::string Said(const std::vector<std::string>& told) {
  std::string all;
  for (const std::string& words : told) all += " " + words;
  return told.empty() ? " nothing" : all;
}

class LampAnnouncerTest : public testing::TestWithParam<Case> {};

TEST_P(LampAnnouncerTest, OnceTheLampStopsTheLastColourToldIsItsOwn) {
  const std::vector<Change>& changes = GetParam().changes;
  AtkObject* lamp = ATK_OBJECT(g_object_new(ATK_TYPE_OBJECT, nullptr));
  Waker waker;
  Listener listener{.told = {}, .waker = &waker};
  const std::vector<std::string>& told = listener.told;
  g_signal_connect(lamp, "property-change::accessible-description", G_CALLBACK(Heard), &listener);
  {
    LampAnnouncer announcer(lamp, clBlack);
    int made = 0;
    std::vector<Pending> pending;
    pending.reserve(changes.size());
    for (const Change& c : changes) {
      pending.push_back({&announcer, c.color, &made, &waker});
      Fl::add_timeout(c.atMs / 1000.0, Make, &pending.back());
    }
    const std::string last = ColorInWords(changes.back().color);
    // Whatever is owed is owed by one interval after the last change; the loop runs at least that
    // long past it, so that a word told later than the last colour would be heard too.
    const auto deadline = steady_clock::now() + support::kPatience;
    std::optional<steady_clock::time_point> quietFrom;
    const milliseconds interval(AnnouncementPacing::kIntervalMs);
    while (steady_clock::now() < deadline) {
      if (made == static_cast<int>(changes.size()) && !quietFrom) quietFrom = steady_clock::now();
      const bool quietLongEnough = quietFrom && steady_clock::now() >= *quietFrom + interval;
      const std::string lastTold = told.empty() ? ColorInWords(clBlack) : told.back();
      if (quietLongEnough && lastTold == last) break;
      // Until the next change, the next wake-up, or the end of the quiet interval.
      const auto until = quietFrom && !quietLongEnough ? *quietFrom + interval : deadline;
      Fl::wait(std::chrono::duration<double>(until - steady_clock::now()).count());
    }
    for (Pending& p : pending) Fl::remove_timeout(Make, &p);
    ASSERT_EQ(made, static_cast<int>(changes.size())) << "the loop never made every change";
    EXPECT_EQ(told.empty() ? ColorInWords(clBlack) : told.back(), last)
        << "the lamp ended " << last << ", and was told:" << Said(told);
    // Never more than one word per change, and never the same word twice running.
    EXPECT_LE(told.size(), changes.size()) << "told:" << Said(told);
    for (std::size_t i = 1; i < told.size(); ++i) {
      EXPECT_NE(told[i], told[i - 1]) << "told:" << Said(told);
    }
  }
  g_object_unref(lamp);
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampAnnouncerTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
