// What a screen reader is told of the lamp, and how often.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/lamp_speech.h"

namespace {

// TColor keeps red in its lowest byte, so the hex form reverses the byte order: 0x00123456 has red
// 56, green 34 and blue 12 and reads #563412. For clBtnFace the low byte 0F likewise comes out as
// red, not as the desktop's button shade.
TEST(ColorInWords, TheLampsColoursByNameAnyOtherInHex) {
  const std::pair<TColor, std::string> cases[] = {
      {clBlack, "black"},      {clLime, "lime"},        {clGreen, "green"},     {clRed, "red"},
      {0x00FF0000, "#0000ff"}, {0x00123456, "#563412"}, {clBtnFace, "#0f0000"},
  };
  for (const auto& [color, words] : cases) EXPECT_EQ(ColorInWords(color), words) << color;
}

// A run of changes at the given times, with every wake-up the pacing asks for honoured on time:
// the times at which something is announced.
std::vector<std::int64_t> Announcements(const std::vector<std::int64_t>& changes) {
  AnnouncementPacing pacing(250);
  std::vector<std::int64_t> said;
  // Wake has to clear the held change, or WakeAtMs would return the same time and this loop would
  // not end.
  auto wakeUntil = [&](std::int64_t t) {
    while (auto due = pacing.WakeAtMs()) {
      if (*due > t) break;
      if (pacing.Wake(*due)) said.push_back(*due);
    }
  };
  for (std::int64_t t : changes) {
    // Wake-ups due up to and including t go first, so a change at 250 comes after the wake-up at
    // 250.
    wakeUntil(t);
    if (pacing.Changed(t)) said.push_back(t);
  }
  // Drains a change still held after the last one in the list.
  wakeUntil(INT64_MAX);
  return said;
}

TEST(AnnouncementPacing, AtMostOncePerIntervalAndTheLatestAlwaysSaid) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> changes;
    std::vector<std::int64_t> said;
  };
  std::vector<std::int64_t> everyMs;
  for (std::int64_t t = 0; t < 1000; ++t) everyMs.push_back(t);
  // Traced for 0, 10, 300: 0 is said, 10 is held and said at 250, and 300 waits until 500 because
  // the interval restarts at 250. With a change every millisecond, the one at 999 is held until
  // 1000.
  const Case cases[] = {
      {"one change is said at once", {100}, {100}},
      {"the alternating lamp's half seconds are each said at once",
       {500, 1000, 1500},
       {500, 1000, 1500}},
      {"a burst: the first at once, the rest once at the interval's end", {0, 1, 2, 3}, {0, 250}},
      {"a change every millisecond: four a second, and the last",
       everyMs,
       {0, 250, 500, 750, 1000}},
      {"a change just inside the interval waits for its end", {0, 249}, {0, 250}},
      {"a change exactly one interval later is said at once", {0, 250}, {0, 250}},
      {"after a held one is said, the next waits a whole interval", {0, 10, 300}, {0, 250, 500}},
  };
  for (const auto& c : cases) EXPECT_EQ(Announcements(c.changes), c.said) << c.what;
}

TEST(AnnouncementPacing, AWakeUpBeforeItsTimeOrWithNothingHeldSaysNothing) {
  AnnouncementPacing pacing(250);
  EXPECT_FALSE(pacing.Wake(0));
  EXPECT_TRUE(pacing.Changed(0));
  EXPECT_EQ(pacing.WakeAtMs(), std::nullopt);
  EXPECT_FALSE(pacing.Changed(100));
  // Counted from the announcement at 0, not from the change at 100.
  EXPECT_EQ(pacing.WakeAtMs(), 250);
  EXPECT_FALSE(pacing.Wake(249));
  EXPECT_TRUE(pacing.Wake(250));
  // The wake-up at 250 released the held change, so a later one finds nothing.
  EXPECT_FALSE(pacing.Wake(600));
}

}  // namespace
