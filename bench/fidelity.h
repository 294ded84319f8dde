#pragma once

#include <functional>
#include <string>

#include "components/component.h"
#include "components/shape.h"

// The loop a TTimer runs on, as timer_fidelity measures it against a bare timerfd + poll loop.
struct LoopUnderTest {
  // What the report's first line says the loop is.
  std::string description;
  // Leads the benchmark's timers to the application, and so to the backend's timer service.
  TComponent& owner;
  // A shown window's lamp, recoloured on every tick in the "ours+lamp" rows; nullptr for none.
  TShape* lamp;
  // Turns the loop, as the program's Run would, until done says the case is over.
  std::function<void(const std::function<bool()>& done)> turnUntil;
};

// Every case, each round alternating which of ours and bare goes first, then the stalls; prints
// the figures and judges none of them.
void ReportFidelity(const LoopUnderTest& loop, int rounds);
