// Both programs natively under a headless weston, which draws no window frames of its own and
// offers neither screen reading nor input to tests: what the programs tell weston is the probe
// (WAYLAND_DEBUG). There libdecor draws each window's caption and frame, around a client area of
// the designed size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "compositor.h"
#include "framed_window.h"
#include "process.h"
#include "programs.h"
#include "protocol_log.h"
#include "wait.h"
#include "window_log.h"

namespace {

using e2e::AlternatingFlasher;
using e2e::Program;
using e2e::RandomFlasher;
using namespace native;
using namespace support;

class NativeWeston : public testing::Test {
 protected:
  void SetUp() override {
    weston_ = std::make_unique<Compositor>(CompositorOptions{.name = "weston", .xwayland = false});
  }

  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "weston: " << weston_->State();
  }

  Process& Start(const Program& program,
                 const std::map<std::string, std::optional<std::string>>& env = {}) {
    Launch launch{.path = program.executable, .env = weston_->WaylandEnvironment()};
    launch.env["WAYLAND_DEBUG"] = "1";
    for (const auto& [name, value] : env) launch.env[name] = value;
    programs_.push_back(std::make_unique<Process>(launch));
    return *programs_.back();
  }

  // The window's first picture, once the program has committed it; a window that never shows
  // ends the test, having said what the program told weston and said itself.
  FirstPicture AwaitFirstPicture(Process& program, const std::string& caption) {
    std::optional<FirstPicture> picture;
    std::size_t messages = 0;
    WaitUntil([&] {
      const ProtocolLog log(program.Stderr());
      messages = log.Messages().size();
      picture = FirstPictureOf(log, caption);
      return picture.has_value() || !program.Running();
    });
    if (!picture) {
      ADD_FAILURE() << "the window \"" << caption << "\" never showed a picture: the program "
                    << program.Describe() << " after " << messages
                    << " messages with weston; it said: " << Said(program);
      return {};
    }
    return *picture;
  }

  std::unique_ptr<Compositor> weston_;
  std::vector<std::unique_ptr<Process>> programs_;
};

// The tool window: libdecor's caption above a client area of the designed size, and a fixed
// size that is the client area's with the caption, least and most alike, so weston offers no
// resizing and libdecor no maximising.
TEST_F(NativeWeston, AlternatingFlasherHasLibdecorsCaptionAboveItsDesignedClientAreaAndAFixedSize) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const FirstPicture window = AwaitFirstPicture(program, p.caption);
  ASSERT_FALSE(window.surface.empty());
  ExpectFramedWithCaptionAbove(window, 330, 454);
  ExpectFixedAtItsGeometry(window);
  EXPECT_TRUE(program.Running()) << program.Describe() << "; it said: " << Said(program);
  EXPECT_EQ(Said(program), "");
}

// The random flasher: its classic client area under libdecor's caption, and sizeable: no most
// size.
TEST_F(NativeWeston, RandomFlasherHasLibdecorsCaptionAboveItsClassicClientAreaAndResizes) {
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  const FirstPicture window = AwaitFirstPicture(program, p.caption);
  ASSERT_FALSE(window.surface.empty());
  ExpectFramedWithCaptionAbove(window, 327, 511);
  ExpectResizable(window);
  EXPECT_TRUE(program.Running()) << program.Describe() << "; it said: " << Said(program);
}

// A scratch directory of the test's own, gone with it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string dir = (std::filesystem::temp_directory_path() / "quorvel-weston-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = dir;
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Timers refused as the program starts: the box says so under libdecor's caption, with a fixed
// size, and no form shows.
TEST_F(NativeWeston, TheErrorBoxHasLibdecorsCaptionAndAFixedSize) {
  const ScratchDirectory scratch;
  const std::filesystem::path refuse = scratch.Path() / "refuse-timers";
  std::ofstream(refuse).put('\n');
  const Program& p = RandomFlasher();
  Process& program =
      Start(p, {{"LD_PRELOAD", TIMERFD_REFUSAL_LIBRARY}, {"TIMERFD_REFUSAL_SWITCH", refuse}});
  const FirstPicture box = AwaitFirstPicture(program, "Application Error");
  ASSERT_FALSE(box.surface.empty());
  EXPECT_GT(box.frameParts, 0) << "libdecor put no frame around the box";
  ASSERT_EQ(box.geometry.size(), 4u) << "no window geometry: nothing stands around the box";
  const int captionH = -Number(box.geometry[1]);
  EXPECT_GT(captionH, 0) << Joined(box.geometry);
  EXPECT_EQ(Number(box.geometry[2]), box.bufferW) << Joined(box.geometry);
  EXPECT_EQ(Number(box.geometry[3]), box.bufferH + captionH) << Joined(box.geometry);
  ExpectFixedAtItsGeometry(box);
  EXPECT_FALSE(FirstPictureOf(ProtocolLog(program.Stderr()), p.caption)) << "the form showed too";
  EXPECT_TRUE(program.Running()) << program.Describe() << "; it said: " << Said(program);
}

// With no libdecor plugin installed, libdecor says so and draws nothing around the window, which
// shows its designed client area and goes on as before.
TEST_F(NativeWeston, WithNoLibdecorPluginTheWindowShowsWithoutAFrameAndWorks) {
  const ScratchDirectory noPlugins;
  const Program& p = AlternatingFlasher();
  Process& program = Start(p, {{"LIBDECOR_PLUGIN_DIR", noPlugins.Path().string()}});
  const FirstPicture window = AwaitFirstPicture(program, p.caption);
  ASSERT_FALSE(window.surface.empty());
  EXPECT_EQ(window.frameParts, 0);
  EXPECT_EQ(window.bufferW, 330);
  EXPECT_EQ(window.bufferH, 454);
  EXPECT_EQ(window.geometry, (std::vector<std::string>{"0", "0", "330", "454"}));
  EXPECT_EQ(window.maxSize, window.minSize);
  EXPECT_EQ(Said(program), "No plugins found, falling back on no decorations\n");
  EXPECT_TRUE(program.Running()) << program.Describe();
}

// weston going away while libdecor serves the window: one line that says so, and exit code 1.
TEST_F(NativeWeston, WhenWestonGoesAwayTheProgramSaysSoInOneLineAndExitsWithOne) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  ASSERT_FALSE(AwaitFirstPicture(program, p.caption).surface.empty());
  weston_->process().Stop();
  ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after weston went away";
  EXPECT_TRUE(program.Exited() && program.ExitCode() == 1) << program.Describe();
  const std::string said = Said(program);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(said.starts_with("Quorvel: the connection to the Wayland compositor was lost"))
      << said;
}

}  // namespace
