// Which Linux backend a program starts on, from its environment alone, and the client size a
// form gets where the compositor draws the frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rules/backend_choice.h"
#include "rules/classic_frame.h"

// Kept outside the anonymous namespace: googletest finds PrintTo by argument-dependent lookup,
// which searches the namespace of the printed type.
void PrintTo(BackendKind kind, std::ostream* out) {
  *out << (kind == BackendKind::kWayland ? "Wayland" : "X11");
}

// Lets a failed comparison read as 327x511 instead of a dump of the object's bytes.
void PrintTo(const ClientSize& size, std::ostream* out) {
  *out << size.w << "x" << size.h;
}

namespace {

TEST(BackendChoice,
     AWaylandSessionWithoutXGetsWaylandThenX11AForcedOneOnlyItselfAnUnknownOneNothing) {
  struct Case {
    const char* name;
    BackendEnvironment environment;
    BackendKind first;
    bool fallBack;
    // When set, PlanBackend must give a refusal text, and the two fields above are not compared.
    bool refused;
  };
  // Fields a row doesn't name keep their defaults, so each row shows just what its session offers.
  // Unforced, a non-empty xDisplay wins over Wayland, and X11 is also the choice when nothing is
  // offered. Falling back to X11 is expected only where the session led to Wayland; a forced
  // "wayland" stands alone. An empty string counts as unset for the forced name and for both
  // displays.
  const Case cases[] = {
      {"no session at all", {}, BackendKind::kX11, false, false},
      {"WAYLAND_DISPLAY", {.waylandDisplay = "wayland-1"}, BackendKind::kWayland, true, false},
      {"an absolute WAYLAND_DISPLAY",
       {.waylandDisplay = "/run/user/1000/wayland-0"},
       BackendKind::kWayland,
       true,
       false},
      {"an empty WAYLAND_DISPLAY", {.waylandDisplay = ""}, BackendKind::kX11, false, false},
      {"a Wayland session that also offers X",
       {.waylandDisplay = "wayland-0", .defaultSocketExists = true, .xDisplay = ":0"},
       BackendKind::kX11,
       false,
       false},
      {"an empty DISPLAY offers no X",
       {.waylandDisplay = "wayland-0", .xDisplay = ""},
       BackendKind::kWayland,
       true,
       false},
      {"forced wayland where X is offered",
       {.forced = "wayland", .waylandDisplay = "wayland-0", .xDisplay = ":0"},
       BackendKind::kWayland,
       false,
       false},
      {"a socket handed over",
       {.waylandSocketHandedOver = true},
       BackendKind::kWayland,
       true,
       false},
      {"wayland-0 in the runtime directory",
       {.defaultSocketExists = true},
       BackendKind::kWayland,
       true,
       false},
      {"forced x11 in a Wayland session",
       {.forced = "x11", .waylandDisplay = "wayland-0", .defaultSocketExists = true},
       BackendKind::kX11,
       false,
       false},
      {"forced wayland with no session",
       {.forced = "wayland"},
       BackendKind::kWayland,
       false,
       false},
      {"forced wayland in a Wayland session",
       {.forced = "wayland", .waylandDisplay = "wayland-0"},
       BackendKind::kWayland,
       false,
       false},
      {"an empty QUORVEL_BACKEND follows the session",
       {.forced = "", .waylandDisplay = "wayland-0"},
       BackendKind::kWayland,
       true,
       false},
      {"an unknown backend",
       {.forced = "gtk", .waylandDisplay = "wayland-0"},
       BackendKind::kX11,
       false,
       true},
      {"names are lower case", {.forced = "X11"}, BackendKind::kX11, false, true},
  };
  for (const Case& c : cases) {
    // The expectations below don't stop the loop, so the trace tells which row a failure belongs
    // to.
    SCOPED_TRACE(c.name);
    const BackendPlan plan = PlanBackend(c.environment);
    EXPECT_EQ(plan.refusal.empty(), !c.refused) << plan.refusal;
    // A refused plan has no meaningful backend; the kX11 in those rows is only filler.
    if (c.refused) continue;
    EXPECT_EQ(plan.first, c.first);
    EXPECT_EQ(plan.fallBackToX11, c.fallBack);
  }
}

// The searched strings include the quotation marks, so the message must quote the rejected value
// as well as both accepted names.
TEST(BackendChoice, ARefusalNamesTheValueAndTheChoices) {
  const BackendPlan plan = PlanBackend({.forced = "gtk"});
  EXPECT_NE(plan.refusal.find("\"gtk\""), std::string::npos) << plan.refusal;
  EXPECT_NE(plan.refusal.find("\"x11\""), std::string::npos) << plan.refusal;
  EXPECT_NE(plan.refusal.find("\"wayland\""), std::string::npos) << plan.refusal;
}

// The random flasher's 335 x 538 outer size leaves 327 x 511 inside the classic sizeable frame,
// as the program shows on its original platform; a designed client size stands as it is.
TEST(ClassicFrame, AnOuterSizeLosesTheClassicFrameAClientSizeStands) {
  struct Case {
    // A client size of 0 x 0 means none was designed, and the client is then worked out from the
    // outer size.
    int width, height, clientWidth, clientHeight;
    bool sizeable;
    ClientSize client;
  };
  // The sizeable frame takes 8 from the width and 27 from the height, the fixed one 6 and 22: 335
  // x 538 gives 327 x 511 or 329 x 516. In the last row 5 - 8 and 20 - 27 are negative, and each
  // side is held at 1.
  const Case cases[] = {
      {335, 538, 0, 0, true, {327, 511}},
      {0, 0, 330, 454, false, {330, 454}},
      {400, 600, 330, 454, true, {330, 454}},
      {335, 538, 0, 0, false, {329, 516}},
      {5, 20, 0, 0, true, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " client " << c.clientWidth
                                    << "x" << c.clientHeight);
    EXPECT_EQ(ClientOnClassicFrame(c.width, c.height, c.clientWidth, c.clientHeight, c.sizeable),
              c.client);
  }
}

}  // namespace
