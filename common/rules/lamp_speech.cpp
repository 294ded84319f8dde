/*
 * Puts the lamp's colour into words and spaces out the announcements of it. A change that comes
 * too soon is held, and the caller must then call Wake at the time WakeAtMs gives, reading the
 * same clock throughout.
 */
#include "rules/lamp_speech.h"

#include <cstdio>

std::string ColorInWords(TColor color) {
  switch (color) {
    case clBlack:
      return "black";
    case clLime:
      return "lime";
    case clGreen:
      return "green";
    case clRed:
      return "red";
    default:
      break;
  }
  char hex[8];
  const ColorChannels rgb = ChannelsOf(color);
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", unsigned{rgb.red}, unsigned{rgb.green},
                unsigned{rgb.blue});
  return hex;
}

bool AnnouncementPacing::MayAnnounceAt(std::int64_t nowMs) const {
  return !lastAnnouncedMs_ || nowMs - *lastAnnouncedMs_ >= intervalMs_;
}

bool AnnouncementPacing::Changed(std::int64_t nowMs) {
  // Once one change is held, later ones wait for Wake as well, even after the interval has passed.
  if (held_ || !MayAnnounceAt(nowMs)) {
    held_ = true;
    return false;
  }
  lastAnnouncedMs_ = nowMs;
  return true;
}

bool AnnouncementPacing::Wake(std::int64_t nowMs) {
  if (!held_ || !MayAnnounceAt(nowMs)) return false;
  held_ = false;
  lastAnnouncedMs_ = nowMs;
  return true;
}

std::optional<std::int64_t> AnnouncementPacing::WakeAtMs() const {
  if (!held_) return std::nullopt;
  // A change is held only after an earlier announcement, so the time is set here. Announced at
  // 1000 and changed at 1100, the lamp is owed an announcement at 1250 by the default interval.
  return *lastAnnouncedMs_ + intervalMs_;
}
