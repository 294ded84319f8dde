// Forms and widgets keep the accessibility they were made with for as long as they live, while the
// tree on the bus can only start once the display is open. A form made before that must still tell
// its lamp's colour and its going to something alive: under AddressSanitizer, or as a crash in a
// plain build, a form left holding the accessibility the start replaced is a use of freed memory.
#include <gtest/gtest.h>

#include "Quorvel1.h"
#include "test_platform.h"

namespace {

TEST(AccessibilityOrder, AFormMadeBeforeTheDisplayOpensTellsItsLampAndGoesCleanly) {
  TestPlatform platform;
  platform.app.CreateForm(Quorvel1::Form1);
  ASSERT_NE(Quorvel1::Form1, nullptr);
  platform.app.Initialize();
  ASSERT_TRUE(platform.app.DisplayOpen());
  Quorvel1::Form1->BitBtn2->Click();
  platform.clock.Advance(500);
  EXPECT_EQ(Quorvel1::Form1->Shape1->Brush.Color(), clGreen);
}

}  // namespace
