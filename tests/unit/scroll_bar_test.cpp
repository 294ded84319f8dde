/*
 * Checks the arithmetic of a scroll bar without drawing one: where its parts lie, which part a
 * point hits, and which value a press or a drag leads to. Most cases use one bar whose numbers
 * carry through the file: a trough of 249 pixels, a thumb of 166 and values from 0 to 142.
 * Positions and values are rounded to the nearest whole number, and values are held within the
 * range.
 */
#include "rules/scroll_bar.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by the namespace of its argument, so it stands outside the unnamed
// namespace below. The names are indexed by the enumerator's value and must keep the enumerators'
// order; a new part needs its name here too.
void PrintTo(ScrollBarPart part, std::ostream* out) {
  static const char* const kNames[] = {"none",          "less arrow",   "more arrow",
                                       "trough before", "trough after", "thumb"};
  *out << kNames[static_cast<int>(part)];
}

namespace {

// The random flasher's vertical bar at 200x300: 17 wide, 283 tall beside the horizontal bar,
// over a range of 425 with 283 in view.
ScrollBar Vertical(int value) {
  // The greatest value is total less visible, 425 - 283 = 142.
  return {.bounds = {183, 0, 17, 283},
          .horizontal = false,
          .value = value,
          .visible = 283,
          .total = 425};
}

// Each arrow is a square of the bar's breadth, which leaves 283 - 2 * 17 = 249 for the trough. At
// the greatest value the thumb starts at 17 + 249 - 166 = 100 and ends where the lower arrow
// begins.
TEST(ScrollBar, ArrowsAtTheEndsAndAThumbAsLongAsTheShareInView) {
  const ScrollBarParts top = PartsOf(Vertical(0));
  EXPECT_EQ(top.lessArrow, (Rect{183, 0, 17, 17}));
  EXPECT_EQ(top.moreArrow, (Rect{183, 266, 17, 17}));
  EXPECT_EQ(top.trough, (Rect{183, 17, 17, 249}));
  EXPECT_EQ(top.thumb, (Rect{183, 17, 17, 166}));  // 283 of 425 is 166 of the 249
  EXPECT_EQ(PartsOf(Vertical(142)).thumb, (Rect{183, 100, 17, 166}));  // at the range's end

  const ScrollBar horizontal{
      .bounds = {0, 283, 183, 17}, .horizontal = true, .value = 0, .visible = 183, .total = 305};
  const ScrollBarParts h = PartsOf(horizontal);
  EXPECT_EQ(h.lessArrow, (Rect{0, 283, 17, 17}));
  EXPECT_EQ(h.moreArrow, (Rect{166, 283, 17, 17}));
  // The trough is 183 - 34 = 149 long, and 183 of 305 is 89.4 of it.
  EXPECT_EQ(h.thumb, (Rect{17, 283, 89, 17}));
}

TEST(ScrollBar, AShortBarIsAllTroughAndATinyShareStillHasAThumbToGrab) {
  // Two arrows would leave 40 - 34 = 6 pixels, less than the smallest thumb of 9. The share in
  // view, 10 of 1000, would be less than half a pixel of thumb.
  const ScrollBar shortBar{.bounds = {0, 0, 17, 40}, .value = 0, .visible = 10, .total = 1000};
  const ScrollBarParts parts = PartsOf(shortBar);
  EXPECT_EQ(parts.lessArrow, Rect{});
  EXPECT_EQ(parts.moreArrow, Rect{});
  EXPECT_EQ(parts.trough, (Rect{0, 0, 17, 40}));
  EXPECT_EQ(parts.thumb.h, 9);  // half the breadth, and one
  EXPECT_EQ(PartAt(shortBar, 5, 0), ScrollBarPart::kThumb);
}

TEST(ScrollBar, EachPointBelongsToOnePart) {
  // 71 of 142 is 41.5 of the 83 pixels of travel, rounded to 42, and 17 + 42 = 59. A part owns its
  // first pixel but not the one just past its end, so 224 is still thumb and 225 is not.
  const ScrollBar bar = Vertical(71);  // the thumb halfway: 59 to 224
  struct Case {
    int y;
    ScrollBarPart part;
  };
  for (const Case& c :
       {Case{-1, ScrollBarPart::kNone}, Case{0, ScrollBarPart::kLessArrow},
        Case{16, ScrollBarPart::kLessArrow}, Case{17, ScrollBarPart::kTroughBefore},
        Case{58, ScrollBarPart::kTroughBefore}, Case{59, ScrollBarPart::kThumb},
        Case{224, ScrollBarPart::kThumb}, Case{225, ScrollBarPart::kTroughAfter},
        Case{265, ScrollBarPart::kTroughAfter}, Case{266, ScrollBarPart::kMoreArrow},
        Case{282, ScrollBarPart::kMoreArrow}, Case{283, ScrollBarPart::kNone}}) {
    EXPECT_EQ(PartAt(bar, 190, c.y), c.part) << "at y " << c.y;
  }
  EXPECT_EQ(PartAt(bar, 182, 100), ScrollBarPart::kNone);
}

// A line is 16. Steps that would pass an end stop there: 10 - 16 gives 0 and 140 + 16 gives 142.
// Pressing the thumb itself moves nothing.
TEST(ScrollBar, ArrowsMoveALineAndTheTroughAPageWithinTheRange) {
  struct Case {
    int from;
    ScrollBarPart part;
    int to;
  };
  for (const Case& c :
       {Case{0, ScrollBarPart::kMoreArrow, 16}, Case{20, ScrollBarPart::kLessArrow, 4},
        Case{10, ScrollBarPart::kLessArrow, 0}, Case{140, ScrollBarPart::kMoreArrow, 142},
        Case{0, ScrollBarPart::kTroughAfter, 142},  // a page is 283: to the end
        Case{142, ScrollBarPart::kTroughBefore, 0}, Case{50, ScrollBarPart::kThumb, 50}}) {
    EXPECT_EQ(ValueAfterPress(Vertical(c.from), c.part), c.to) << "from " << c.from;
  }
  // A page is what is in view; a view smaller than a line still pages by a line.
  const ScrollBar longRange{.bounds = {0, 0, 17, 300}, .value = 100, .visible = 283, .total = 1000};
  EXPECT_EQ(ValueAfterPress(longRange, ScrollBarPart::kTroughAfter), 383);
  EXPECT_EQ(ValueAfterPress(longRange, ScrollBarPart::kTroughBefore), 0);
  const ScrollBar tiny{.bounds = {0, 0, 17, 100}, .value = 50, .visible = 10, .total = 425};
  EXPECT_EQ(ValueAfterPress(tiny, ScrollBarPart::kTroughAfter), 66);
}

TEST(ScrollBar, TheThumbDraggedItsWholeTravelCoversTheWholeRange) {
  // The thumb travels 249 - 166 = 83 pixels over a range of 142.
  EXPECT_EQ(ValueAfterDrag(Vertical(0), 0, 83), 142);
  // 40 * 142 / 83 is 68.4.
  EXPECT_EQ(ValueAfterDrag(Vertical(0), 0, 40), 68);
  EXPECT_EQ(ValueAfterDrag(Vertical(142), 142, -200), 0);
  EXPECT_EQ(ValueAfterDrag(Vertical(0), 0, 500), 142);
  // With everything in view the thumb fills its trough and has no travel to divide by; the value
  // stays 0.
  const ScrollBar all{.bounds = {0, 0, 17, 100}, .value = 0, .visible = 425, .total = 425};
  EXPECT_EQ(ValueAfterDrag(all, 0, 30), 0);
}

}  // namespace
