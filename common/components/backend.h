#pragma once

#include <memory>

#include "components/message_boxes.h"
#include "components/program_image.h"
#include "components/timer_service.h"
#include "components/toolkit.h"
#include "rules/random.h"

// What an application runs on. Programs run on the backend they are linked with; tests substitute
// a virtual clock, recorded message boxes and a scripted generator.
struct Services {
  TimerService& Timers;
  MessageBoxes& Boxes;
  TRandom& Random;
  Toolkit& Widgets;
  const ProgramImage& Image;
};

// A platform's services, alive as long as this object.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Services Get() = 0;
};

// Defined by the one backend library a program links (platform/fltk_x11 on Linux, platform/win32
// on Windows), so that the programs' code is the same on every platform.
std::unique_ptr<Backend> LinkedBackend();
