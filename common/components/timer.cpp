#include "components/timer.h"

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), service_(Application().Timers()) {}

TTimer::~TTimer() {
  Disarm();
}

void TTimer::Apply(const Design& design) {
  if (design.Enabled) SetEnabled(*design.Enabled);
  if (design.Interval) SetInterval(*design.Interval);
  if (design.OnTimer) SetOnTimer(design.OnTimer);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Rearm();
}

void TTimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  Rearm();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  Rearm();
}

void TTimer::Rearm() {
  Disarm();
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  // If the system refuses, the exception leaves this timer disarmed with its new values.
  armed_ = service_.Arm(interval_, [this] {
    const TNotifyEvent handler = onTimer_;  // the handler may rebind the event while it runs
    Dispatch(handler, this);
  });
}

void TTimer::Disarm() {
  if (!armed_) return;
  service_.Disarm(*armed_);
  armed_.reset();
}
