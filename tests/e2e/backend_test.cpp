// The native Wayland backend is a module the programs load only when they run on it: an X11 start,
// in an X session or in a Wayland session that also offers X, maps nothing of it, nor the
// libraries it draws and speaks with.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "fixture.h"
#include "presses.h"
#include "proc.h"

namespace e2e {
namespace {

// An empty variable counts as one that is not set, as the shells' "VAR= program" leaves it.
struct Session {
  std::string name;
  std::map<std::string, std::string> env;
  friend void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }
};

class OnX11 : public E2eTest,
              public testing::WithParamInterface<std::tuple<const Program*, Session>> {};

TEST_P(OnX11, NothingOfTheWaylandBackendIsLoaded) {
  const auto& [p, session] = GetParam();
  auto [program, form] =
      Open(*p, {.env = session.env, .unsetEnv = {"WAYLAND_SOCKET", "QUORVEL_BACKEND"}});
  ASSERT_TRUE(PressRun(screen(), form, *p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, *p, p == &RandomFlasher() ? kLime : kGreen));
  for (const char* library : {"lib/quorvel/modules/wayland.so", "libwayland-client", "libcairo",
                              "libpango", "libxkbcommon"}) {
    EXPECT_FALSE(Maps(program.Pid(), library)) << library << " was loaded";
  }
  EXPECT_EQ(program.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, OnX11,
    testing::Combine(testing::Values(&RandomFlasher(), &AlternatingFlasher()),
                     testing::Values(Session{"X", {{"WAYLAND_DISPLAY", ""}}},
                                     Session{"WaylandWithX", {{"WAYLAND_DISPLAY", "wayland-77"}}})),
    [](const auto& info) {
      return std::get<0>(info.param)->name + "In" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace e2e
