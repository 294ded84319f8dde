#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/colors.h"

// What a screen reader says of the lamp: its colour in words. The lamp's own colours have their
// names; any other is read as its red, green and blue in hexadecimal, never as nothing.
std::string ColorInWords(TColor color);

// The random flasher's lamp can change every millisecond, far faster than anyone can listen. So a
// change after a quiet spell is announced at once, later ones at most once per interval, and the
// latest colour is always announced in the end: at the close of the interval it fell in.
class AnnouncementPacing {
 public:
  static constexpr std::int64_t kIntervalMs = 250;

  explicit AnnouncementPacing(std::int64_t intervalMs = kIntervalMs) : intervalMs_(intervalMs) {}

  // The value changed at nowMs: true when it is to be announced now. Otherwise WakeAtMs() says
  // when to call Wake().
  bool Changed(std::int64_t nowMs);

  // The wake-up asked for is due: true when the latest value is to be announced now.
  bool Wake(std::int64_t nowMs);

  // When an announcement is held back, the time at which it is owed.
  std::optional<std::int64_t> WakeAtMs() const;

 private:
  bool MayAnnounceAt(std::int64_t nowMs) const;

  std::int64_t intervalMs_;
  std::optional<std::int64_t> lastAnnouncedMs_;
  bool held_ = false;
};
