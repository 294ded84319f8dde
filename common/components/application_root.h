#pragma once

#include <exception>

class TimerService;
class Toolkit;
class TRandom;

// What a component finds at the end of its owner chain: the services it runs on and where its
// handlers' errors go. The application is the one root; components know it only through this, so
// the base class never depends on the class derived from it.
class ApplicationRoot {
 public:
  virtual Toolkit& Widgets() = 0;
  virtual TimerService& Timers() = 0;
  virtual TRandom& Random() = 0;
  // Closes every window, which ends the event loop.
  virtual void Terminate() = 0;
  // The default report for an error raised inside a handler.
  virtual void HandleException(const std::exception& e) = 0;

 protected:
  ~ApplicationRoot() = default;
};
