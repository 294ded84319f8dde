// The lamp's latest colour is told to a screen reader once the lamp stops changing, even while a
// timer's handler is slower than its period, so that a tick always waits in the queue: the
// promise a reader relies on when the program is busy.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "Quorvel1.h"
#include "loop_rig.h"
#include "platform/win32/form_window.h"
#include "platform/win32/waitable_timer_service.h"
#include "rules/lamp_speech.h"
#include "test_platform.h"

namespace windows_test {
namespace {

// The value changes told, each with the lamp's colour at that moment.
struct Told {
  double at;
  TColor colour;
};
struct Listener {
  const TShape* lamp = nullptr;
  std::vector<Told> told;
};
Listener* listener = nullptr;  // WINEVENTPROC carries no context of its own

void CALLBACK OnValueChange(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (listener != nullptr) listener->told.push_back({NowMs(), listener->lamp->Brush.Color()});
}

std::string Describe(const std::vector<Told>& told, double origin) {
  std::string text;
  for (const Told& t : told) {
    text += std::to_string(t.colour) + " at " + std::to_string(t.at - origin) + " ms; ";
  }
  return text.empty() ? "nothing told" : text;
}

TEST(HeldBackAnnouncement, TheFinalColourIsToldWhileATickHandlerOverrunsItsPeriod) {
  TestPlatform platform;
  platform.app.CreateForm(Quorvel1::Form1);
  ASSERT_NE(Quorvel1::Form1, nullptr);
  const TShape& lamp = *Quorvel1::Form1->Shape1;
  // Only a form on screen is heard.
  ShowWindow(WindowOf(*Quorvel1::Form1).Handle(), SW_SHOWNA);

  Listener heard{.lamp = &lamp};
  listener = &heard;
  // In context: the hook runs inside NotifyWinEvent, so what it reads is what was announced.
  HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, GetModuleHandleW(nullptr), OnValueChange,
      GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
  ASSERT_NE(hook, nullptr) << "no event hook: error " << GetLastError();

  // The lamp changes at every tick, many times in one pacing interval, then takes its final colour
  // and keeps it; every tick, before and after, takes longer than the period.
  constexpr int kChanges = 40;
  constexpr std::uint32_t kPeriodMs = 1;
  constexpr double kHandlerMs = 15;
  // What a loaded machine may add to the pacing interval before the wake-up is served.
  constexpr double kSlackMs = 750;
  constexpr TColor kFinal = clGreen;  // a colour no earlier change sets
  int ticks = 0;
  double finalAt = 0;
  std::size_t toldAtFirst = 0;
  bool finalHeld = false;
  const double start = NowMs();
  WaitableTimerService timers;
  const TimerService::Id timer = timers.Arm(kPeriodMs, [&] {
    ++ticks;
    if (ticks < kChanges) {
      Quorvel1::Form1->Shape1->Brush.SetColor(ticks % 2 != 0 ? clRed : clLime);
      if (ticks == 1) toldAtFirst = heard.told.size();
    } else if (ticks == kChanges) {
      const std::size_t before = heard.told.size();
      Quorvel1::Form1->Shape1->Brush.SetColor(kFinal);
      finalHeld = heard.told.size() == before;
      finalAt = NowMs();
    } else if (!heard.told.empty() && heard.told.back().at >= finalAt &&
               heard.told.back().colour == kFinal) {
      PostQuitMessage(0);
    }
    StallFor(kHandlerMs);
  });
  const int ended = RunLoop(10s);
  timers.Disarm(timer);
  UnhookWinEvent(hook);
  listener = nullptr;

  ASSERT_GE(ticks, kChanges) << "the timer ticked only " << ticks << " times";
  // The first change is told at once, and heard as it is told: so the colour read with each
  // event is the one it tells.
  ASSERT_EQ(toldAtFirst, 1u) << "the hook did not hear the first change as it was told: "
                             << Describe(heard.told, start);
  // The final change came within the pacing interval of the last announcement: it is held back.
  ASSERT_TRUE(finalHeld) << "the final colour was told at once, so the test proves nothing: "
                         << Describe(heard.told, start);
  EXPECT_NE(ended, kGaveUp) << "gave up after 10 s; the final change at " << finalAt - start
                            << " ms, with " << ticks
                            << " ticks, the last told was: " << Describe(heard.told, start);
  EXPECT_EQ(heard.told.back().colour, kFinal) << Describe(heard.told, start);
  // Told when the pacing allows it, behind at most a tick or two: not whenever the queue happens
  // to run dry.
  EXPECT_LE(heard.told.back().at - finalAt, AnnouncementPacing::kIntervalMs + kSlackMs)
      << "the final colour was told late: final change at " << finalAt - start
      << " ms; told: " << Describe(heard.told, start);
}

}  // namespace
}  // namespace windows_test
