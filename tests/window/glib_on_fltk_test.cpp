// GLib's sources served from FLTK's loop: what the accessibility bridge relies on to hear the bus
// and answer it. Each case waits in FLTK's own loop, as the programs do, for what GLib was asked to
// do; a case that GLib never serves ends at the deadline and says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <FL/Fl.H>

#include <chrono>
#include <functional>
#include <ostream>

#include "platform/fltk_x11/accessibility/glib_on_fltk.h"
#include "wait.h"

namespace {

using support::kPatience;

// Runs FLTK's loop until done() or the deadline; true when done. Each wait may last the whole
// patience: only a source that GLib's loop really watches ends it in time.
bool LoopUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    Fl::wait(std::chrono::duration<double>(left).count());
  }
  return true;
}

// A byte here ends FLTK's wait: a source served from a callback at the start of a wait would
// otherwise leave that wait to go on for the whole patience.
int gWake[2] = {-1, -1};

gboolean Mark(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  EXPECT_EQ(write(gWake[1], "w", 1), 1);
  return G_SOURCE_REMOVE;
}

void Drain(int fd, void*) {
  char byte;
  EXPECT_EQ(read(fd, &byte, 1), 1);
}

// What each case asks GLib to do, from where: at the start, or from an FLTK callback (outside any
// GLib dispatch, which is where the programs call into ATK).
struct Case {
  const char* name;
  void (*arrange)(bool* done, int pipe[2]);
  // ctest names a case by what GoogleTest prints of it: the name, where the bytes would change
  // from build to build.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

const Case kCases[] = {
    {"TimeoutFires", [](bool* done, int*) { g_timeout_add(20, Mark, done); }},
    {"IdleAddedFromAnFltkCallbackRuns",
     [](bool* done, int*) {
       Fl::add_timeout(
           0.01, [](void* flag) { g_idle_add(Mark, flag); }, done);
     }},
    {"TimeoutAddedFromAnFltkCallbackFires",
     [](bool* done, int*) {
       Fl::add_timeout(
           0.01, [](void* flag) { g_timeout_add(20, Mark, flag); }, done);
     }},
    {"DescriptorWatchSeesData",
     [](bool* done, int pipe[2]) {
       GIOChannel* channel = g_io_channel_unix_new(pipe[0]);
       g_io_add_watch(
           channel, G_IO_IN,
           [](GIOChannel*, GIOCondition, gpointer flag) -> gboolean { return Mark(flag); }, done);
       g_io_channel_unref(channel);
       Fl::add_timeout(
           0.01, [](void* fd) { ASSERT_EQ(write(*static_cast<int*>(fd), "x", 1), 1); }, &pipe[1]);
     }},
};

class GlibOnFltkTest : public testing::TestWithParam<Case> {};

TEST_P(GlibOnFltkTest, ServesTheSource) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(pipe(gWake), 0);
  Fl::add_fd(gWake[0], FL_READ, Drain);
  bool done = false;
  {
    GlibOnFltk loop;
    GetParam().arrange(&done, fds);
    EXPECT_TRUE(LoopUntil([&] { return done; }))
        << "GLib's source was not served within " << kPatience.count() / 1000 << " s";
  }
  Fl::remove_fd(gWake[0]);
  for (int fd : {fds[0], fds[1], gWake[0], gWake[1]}) close(fd);
}

INSTANTIATE_TEST_SUITE_P(Sources, GlibOnFltkTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
