// Run pressed the ways a user presses it, on each program: the program's own cycle starts.
#include <ostream>
#include <vector>

#include "fixture.h"
#include "presses.h"

namespace e2e {
namespace {

struct PressCase {
  const Program* program;
  Press press;
  friend void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.program->name << "/" << NameOf(c.press);
  }
};

class RunPress : public E2eTest, public testing::WithParamInterface<PressCase> {};

// The random flasher's lamp flashes lime between black; the alternating flasher's turns green,
// from its fast timer, and then red and green in turn.
TEST_P(RunPress, StartsTheProgramsCycle) {
  const auto& [program, press] = GetParam();
  const auto [process, form] = Open(*program);
  ASSERT_EQ(screen().ClientPixel(form, program->lamp), kBlack);

  ASSERT_TRUE(PressRun(screen(), form, *program, press));
  if (program == &RandomFlasher()) {
    // A flash lasts one random period of 1 to 250 ms; the deadline spans many of them.
    EXPECT_TRUE(WaitForLamp(form, *program, kLime)) << "never lime";
    EXPECT_TRUE(WaitForLamp(form, *program, kBlack)) << "stuck at lime";
    EXPECT_TRUE(WaitForLamp(form, *program, kLime)) << "flashed only once";
  } else {
    Rgb first;
    ASSERT_TRUE(WaitUntil([&] {
      first = screen().ClientPixel(form, program->lamp);
      return first != kBlack;
    })) << "the lamp stayed black";
    EXPECT_EQ(first, kGreen) << "the fast timer's green comes first";
    EXPECT_TRUE(WaitForLamp(form, *program, kRed));
    EXPECT_TRUE(WaitForLamp(form, *program, kGreen));
    EXPECT_TRUE(WaitForLamp(form, *program, kRed));
  }
}

std::vector<PressCase> EveryProgramAndPress() {
  std::vector<PressCase> cases;
  for (const Program* program : {&RandomFlasher(), &AlternatingFlasher()}) {
    for (Press press : {Press::kSpace, Press::kEnter, Press::kKeypadEnter, Press::kClick}) {
      cases.push_back({program, press});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Presses, RunPress, testing::ValuesIn(EveryProgramAndPress()),
                         [](const auto& info) {
                           return info.param.program->name + NameOf(info.param.press);
                         });

}  // namespace
}  // namespace e2e
