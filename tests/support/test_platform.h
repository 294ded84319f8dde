#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "components/application.h"
#include "components/message_boxes.h"
#include "rules/random.h"
#include "virtual_timer_service.h"

// The backend the tests' forms are made by: its views, its program image. Windows builds run the
// same unit tests on the Win32 views (cross-built, under Wine).
#ifdef _WIN32
#include <windows.h>

#include "platform/win32/edit_view.h"
#include "platform/win32/win32_image.h"
#include "platform/win32/win32_toolkit.h"
using PlatformImage = Win32Image;

// Whether the control shows on its form (whether or not the form is on screen).
inline bool ShownOnForm(const TEdit& edit) {
  const HWND field = dynamic_cast<const EditField&>(edit.View()).Handle();
  return (GetWindowLongPtrW(field, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The forms' views; their timers are the virtual clock's.
struct PlatformWidgets {
  Win32Toolkit widgets;
};
#else
#include <FL/Fl_Widget.H>

#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/linux/linux_image.h"
using PlatformImage = LinuxImage;

inline bool ShownOnForm(const TEdit& edit) {
  return WidgetOf(edit).visible() != 0;
}

struct PlatformWidgets {
  FltkToolkit widgets;
};
#endif

// Message boxes that remember what they were asked to show.
class RecordingBoxes final : public MessageBoxes {
 public:
  struct Box {
    std::string caption, text;
    bool waited;
  };
  std::vector<Box> shown;

  void ShowError(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text, false});
  }
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text, true});
  }
};

// A generator whose draws are scripted and whose seeds are recorded; with no script it draws
// for real.
class ScriptedRandom final : public TRandom {
 public:
  std::uint32_t clock = 0x12345678;
  std::deque<std::uint32_t> draws;
  std::vector<std::uint32_t> seeds;

  std::uint32_t ClockReading() const override { return clock; }
  void Seed(std::uint32_t seed) override {
    seeds.push_back(seed);
    TRandom::Seed(seed);
  }
  std::uint32_t Below(std::uint32_t n) override {
    if (draws.empty()) return TRandom::Below(n);
    const std::uint32_t r = draws.front();
    draws.pop_front();
    return r;
  }
};

// The program's file is whatever a test names; code is located for real.
class NamedImage final : public ProgramImage {
 public:
  std::string ExecutablePath(const std::string& argv0) const override { return argv0; }
  std::optional<CodeLocation> Locate(const void* address) const override {
    return PlatformImage().Locate(address);
  }
};

// An application on a virtual clock, with the backend's widgets; on Linux a display only once a
// test opens one.
struct TestPlatform {
  explicit TestPlatform(const char* argv0 = "/opt/tests/Quorvel.test")
      : app(argv0, {clock, boxes, random, platform.widgets, image}) {}

  VirtualTimerService clock;
  RecordingBoxes boxes;
  ScriptedRandom random;
  PlatformWidgets platform;
  NamedImage image;
  TApplication app;
};
