// Which backend a program runs on, as a user meets the choice: a forced backend that cannot
// connect or load, or one that does not exist, says so in one line and exits with 1; a Wayland
// session that does not answer leaves the program to X11, which then says that no X display is
// there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "process.h"
#include "programs.h"
#include "wait.h"

namespace {

using namespace support;

struct Choice {
  std::string name;
  std::map<std::string, std::optional<std::string>> env;  // beside an empty runtime directory
  std::vector<std::string> said;                          // all of these, in the one line
  bool alone = false;  // the program copied where no module is installed beside it
  friend void PrintTo(const Choice& c, std::ostream* out) { *out << c.name; }
};

class BackendChoice : public testing::TestWithParam<Choice> {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-runtime-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    runtime_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(runtime_, ignored);
  }

  std::filesystem::path runtime_;
};

TEST_P(BackendChoice, SaysWhyInOneLineAndExitsWithOne) {
  const Choice& c = GetParam();
  std::map<std::string, std::optional<std::string>> env{{"XDG_RUNTIME_DIR", runtime_.string()},
                                                        {"DISPLAY", std::nullopt},
                                                        {"WAYLAND_DISPLAY", std::nullopt},
                                                        {"WAYLAND_SOCKET", std::nullopt},
                                                        {"QUORVEL_BACKEND", std::nullopt}};
  for (const auto& [name, value] : c.env) env[name] = value;
  std::filesystem::path executable = e2e::RandomFlasher().executable;
  if (c.alone) {
    std::filesystem::create_directory(runtime_ / "bin");
    std::filesystem::copy_file(executable, runtime_ / "bin" / "Quorvel3");
    executable = runtime_ / "bin" / "Quorvel3";
  }
  Process program(Launch{.path = executable.string(), .env = env});
  ASSERT_TRUE(program.WaitForExit(kPatience));
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
  const std::string err = program.Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.starts_with("Quorvel3: ")) << err;
  for (const std::string& part : c.said) {
    EXPECT_TRUE(err.find(part) != std::string::npos) << "\"" << part << "\" is not in: " << err;
  }
  EXPECT_EQ(program.Stdout(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BackendChoice,
    testing::Values(
        Choice{"ForcedWaylandWithNoCompositor",
               {{"QUORVEL_BACKEND", "wayland"}, {"WAYLAND_DISPLAY", "wayland-77"}},
               {"cannot connect to the Wayland compositor \"wayland-77\"", "QUORVEL_BACKEND"}},
        Choice{"ForcedWaylandWithNothingNamed",
               {{"QUORVEL_BACKEND", "wayland"}},
               {"cannot connect to the Wayland compositor \"wayland-0\""}},
        Choice{"ForcedWaylandWithoutItsModule",
               {{"QUORVEL_BACKEND", "wayland"}, {"WAYLAND_DISPLAY", "wayland-77"}},
               {"the native Wayland backend cannot be loaded", "lib/quorvel/modules/wayland.so",
                "QUORVEL_BACKEND"},
               true},
        Choice{"ForcedX11InAWaylandSessionWithNoXDisplay",
               {{"QUORVEL_BACKEND", "x11"}, {"WAYLAND_DISPLAY", "wayland-77"}},
               {"cannot open the X display"}},
        Choice{"AnUnknownBackend", {{"QUORVEL_BACKEND", "gtk"}}, {"\"gtk\"", "\"x11\""}},
        Choice{"ADeadWaylandSessionFallsBackToX11",
               {{"WAYLAND_DISPLAY", "wayland-77"}},
               {"cannot open the X display"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
