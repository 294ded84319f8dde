#pragma once

#include <cstdint>
#include <optional>

#include "components/component.h"
#include "components/timer_service.h"

// Calls OnTimer every Interval milliseconds while it is armed: Enabled, a non-zero Interval and a
// bound handler. Changing either property or binding a handler restarts the countdown; assigning
// the value a property already has leaves the countdown alone.
class TTimer : public TComponent {
 public:
  // Designed values, applied in this order.
  struct Design {
    std::optional<bool> Enabled;
    std::optional<std::uint32_t> Interval;
    TNotifyEvent OnTimer;
  };

  explicit TTimer(TComponent* Owner);
  ~TTimer() override;

  void Apply(const Design& design);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t value);

  void SetOnTimer(TNotifyEvent handler);

  bool Armed() const { return armed_.has_value(); }

 private:
  void Rearm();
  void Disarm();

  TimerService& service_;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  TNotifyEvent onTimer_;
  std::optional<TimerService::Id> armed_;
};
