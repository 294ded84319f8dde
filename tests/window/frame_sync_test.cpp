// A compositing manager learns from the form's extended sync counter when its picture is complete:
// not before the first paint, and, while the user resizes the window, once it has painted at the
// size the manager asked for. The form names no basic counter, which managers that speak only the
// basic protocol would hold the window back by.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display.h"
#include "platform/fltk_x11/form_window.h"
#include "programs.h"
#include "test_platform.h"

namespace {

class FrameSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RandomFlasher::ResetProgramState();
    platform.app.Initialize();
    platform.app.CreateForm(RandomFlasher::Variable());
    ASSERT_NE(RandomFlasher::Variable(), nullptr);
    platform.app.ShowMainForm();  // created and mapped, nothing drawn yet
    ASSERT_TRUE(window().shown());
    counters = NumberProperty(window(), "_NET_WM_SYNC_REQUEST_COUNTER");
    ASSERT_EQ(counters.size(), 2u) << "the basic and the extended counter";
    EXPECT_EQ(counters[0], 0u) << "a basic counter";
  }

  Fl_Window& window() { return WindowOf(*RandomFlasher::Variable()); }
  std::int64_t Extended() { return CounterValue(counters[1]); }

  // A request for the extended counter, as mutter sends one.
  void Request(std::int64_t value) {
    SendMessage(window(), "WM_PROTOCOLS",
                {AtomOf("_NET_WM_SYNC_REQUEST"), 0, static_cast<long>(value & 0xffffffff),
                 static_cast<long>(value >> 32), 1});
  }

  TestPlatform platform;
  std::vector<unsigned long> counters;
};

TEST_F(FrameSyncTest, ThePictureIsUnfinishedFromTheMapUntilTheFirstPaint) {
  const std::int64_t before = Extended();
  EXPECT_EQ(before % 2, 1) << "the extended counter before the first paint: " << before;

  const bool finished = SettleUntil([&] { return Extended() % 2 == 0; });
  EXPECT_TRUE(finished) << "the extended counter after the window painted: " << Extended();
  EXPECT_GT(Extended(), before);
}

TEST_F(FrameSyncTest, EachRequestIsAnsweredWithTheNextPaint) {
  ASSERT_TRUE(SettleUntil([&] { return Extended() % 2 == 0; }));
  struct Case {
    const char* what;
    std::int64_t ahead;  // of the counter's present value
  };
  for (const Case& c : {Case{"as mutter asks", 240}, Case{"an odd value", 241},
                        Case{"past 32 bits", std::int64_t{1} << 32}}) {
    SCOPED_TRACE(c.what);
    const std::int64_t wanted = Extended() + c.ahead;
    Request(wanted);
    const bool answered = SettleUntil([&] { return Extended() >= wanted; });
    EXPECT_TRUE(answered) << "the counter holds " << Extended() << ", asked for " << wanted;
    EXPECT_EQ(Extended() % 2, 0) << "the picture is complete";
  }
}

// The manager's word that it has shown a frame carries a counter value first, which can be any
// number: the one of WM_DELETE_WINDOW's atom among them.
TEST_F(FrameSyncTest, WordOfAShownFrameNeverClosesTheForm) {
  ASSERT_TRUE(SettleUntil([&] { return Extended() % 2 == 0; }));
  const long deleteWindow = AtomOf("WM_DELETE_WINDOW");
  SendMessage(window(), "_NET_WM_FRAME_DRAWN", {deleteWindow, 0, 12345, 0});
  SendMessage(window(), "_NET_WM_FRAME_TIMINGS", {deleteWindow, 0, 0, 16000, 0});
  // Answered only once the two messages before it have been handled.
  const std::int64_t wanted = Extended() + 240;
  Request(wanted);
  SettleUntil([&] { return !window().shown() || Extended() >= wanted; });

  ASSERT_TRUE(window().shown()) << "the form was closed";
  EXPECT_GE(Extended(), wanted) << "the request after the two messages was not answered";
}

}  // namespace
