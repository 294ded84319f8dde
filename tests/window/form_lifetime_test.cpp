// A form that has gone leaves nothing of itself behind in the toolkit, however often its window was
// shown and hidden: every X event the toolkit reads afterwards passes whatever the form registered
// for such events, and under AddressSanitizer a registration that outlived its form is a read of
// freed memory.
#include <gtest/gtest.h>

#include <FL/Fl_Window.H>

#include "Quorvel1.h"
#include "display.h"
#include "platform/fltk_x11/form_window.h"
#include "test_platform.h"

namespace {

class FormLifetime : public testing::TestWithParam<int> {};

TEST_P(FormLifetime, NoEventReachesTheFormOnceItHasGone) {
  const int shows = GetParam();
  WindowId formWindow = 0;
  {
    TestPlatform platform;
    platform.app.Initialize();
    platform.app.CreateForm(Quorvel1::Form1);
    ASSERT_NE(Quorvel1::Form1, nullptr);
    FormWindow& window = WindowOf(*Quorvel1::Form1);
    for (int i = 0; i < shows; ++i) {
      if (i > 0) {
        window.hide();
        Settle();
      }
      ShowAndActivate(window);
    }
    formWindow = XWindowOf(window);
  }
  // Gone for the server too: a form that lived on unseen would still be owed its events.
  EXPECT_FALSE(OnServer(formWindow)) << "the form's X window outlived the form";

  // A window of its own brings the toolkit a stream of events: mapping, exposure, focus. Each one
  // passes whatever is still registered for such events.
  Fl_Window probe(10, 10, 40, 30);
  probe.end();
  const int events = EventsFor(probe, [&] {
    ShowAndActivate(probe);
    probe.hide();
    Settle();
  });
  EXPECT_GT(events, 0) << "no X event for the probe reached the toolkit after the form had gone";
}

INSTANTIATE_TEST_SUITE_P(TimesShown, FormLifetime, testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
