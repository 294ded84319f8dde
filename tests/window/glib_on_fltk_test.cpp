// GLib's sources served from FLTK's loop: what the accessibility bridge relies on to hear the bus
// and answer it. Each case waits in FLTK's own loop, as the programs do, for what GLib was asked to
// do; a case that GLib never serves ends at the deadline and says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <FL/Fl.H>

#include <chrono>
#include <functional>

#include "platform/fltk_x11/accessibility/glib_on_fltk.h"
#include "wait.h"

namespace {

using support::kPatience;

// Runs FLTK's loop until done() or the deadline; true when done.
bool LoopUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Fl::wait(1.0);
  }
  return true;
}

gboolean Mark(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

// What each case asks GLib to do, from where: at the start, or from an FLTK callback (outside any
// GLib dispatch, which is where the programs call into ATK).
struct Case {
  const char* name;
  void (*arrange)(bool* done, int pipe[2]);
};

const Case kCases[] = {
    {"TimeoutFires",
     [](bool* done, int*) { g_timeout_add(20, Mark, done); }},
    {"IdleAddedFromAnFltkCallbackRuns",
     [](bool* done, int*) {
       Fl::add_timeout(0.01, [](void* flag) { g_idle_add(Mark, flag); }, done);
     }},
    {"TimeoutAddedFromAnFltkCallbackFires",
     [](bool* done, int*) {
       Fl::add_timeout(0.01, [](void* flag) { g_timeout_add(20, Mark, flag); }, done);
     }},
    {"DescriptorWatchSeesData",
     [](bool* done, int pipe[2]) {
       GIOChannel* channel = g_io_channel_unix_new(pipe[0]);
       g_io_add_watch(
           channel, G_IO_IN,
           [](GIOChannel*, GIOCondition, gpointer flag) -> gboolean {
             return Mark(flag);
           },
           done);
       g_io_channel_unref(channel);
       Fl::add_timeout(
           0.01, [](void* fd) { ASSERT_EQ(write(*static_cast<int*>(fd), "x", 1), 1); }, &pipe[1]);
     }},
};

class GlibOnFltkTest : public testing::TestWithParam<Case> {};

TEST_P(GlibOnFltkTest, ServesTheSource) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  bool done = false;
  {
    GlibOnFltk loop;
    GetParam().arrange(&done, fds);
    EXPECT_TRUE(LoopUntil([&] { return done; }))
        << "GLib's source was not served within " << kPatience.count() / 1000 << " s";
  }
  close(fds[0]);
  close(fds[1]);
}

INSTANTIATE_TEST_SUITE_P(Sources, GlibOnFltkTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
