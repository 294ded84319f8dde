#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "components/application.h"
#include "components/message_boxes.h"
#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/fltk_x11/linux_image.h"
#include "rules/random.h"
#include "virtual_timer_service.h"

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
    return LinuxImage().Locate(address);
  }
};

// An application on a virtual clock, with FLTK's widgets; a display only once a test opens one.
struct TestPlatform {
  explicit TestPlatform(const char* argv0 = "/opt/tests/Quorvel.test")
      : app(argv0, {clock, boxes, random, widgets, image}) {}

  VirtualTimerService clock;
  RecordingBoxes boxes;
  ScriptedRandom random;
  FltkToolkit widgets;
  NamedImage image;
  TApplication app;
};
