// Both programs natively under a headless mutter, as GNOME runs it without Xwayland: mutter draws
// no window frames of its own, so libdecor draws them, and it offers tests no screen reading nor
// virtual input. What the programs tell mutter (WAYLAND_DEBUG) is the probe, and mutter's own
// remote desktop session types for the tests: Alt+F4, mutter's close, ends a program with exit
// code 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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

// The tests' keyboard (mutter_keyboard.py), plugged in for the whole session; each line of keys
// returns once mutter has taken them.
class RemoteKeyboard {
 public:
  explicit RemoteKeyboard(Compositor& mutter) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the remote keyboard");
    // The session bus lets in only the user mutter runs as.
    process_ = std::make_unique<Process>(
        Launch{.path = "setpriv",
               .args = {"--reuid=65534", "--regid=65534", "--clear-groups", "--pdeathsig=KILL",
                        "/usr/bin/python3", MUTTER_KEYBOARD_SCRIPT},
               .env = mutter.WaylandEnvironment(),
               .inheritFd = ends[0]});
    close(ends[0]);
    keys_ = ends[1];
    EXPECT_TRUE(AwaitSaid("plugged in\n")) << "mutter's remote desktop session never started";
  }
  ~RemoteKeyboard() { close(keys_); }
  RemoteKeyboard(const RemoteKeyboard&) = delete;
  RemoteKeyboard& operator=(const RemoteKeyboard&) = delete;

  void Press(const std::string& keys) {
    const std::string line = keys + "\n";
    ASSERT_EQ(write(keys_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_TRUE(AwaitSaid("done " + std::to_string(++sent_) + "\n"))
        << "mutter never took " << keys;
  }

 private:
  bool AwaitSaid(const std::string& text) {
    const bool said = WaitUntil(
        [&] { return process_->Stdout().find(text) != std::string::npos || !process_->Running(); });
    const bool ok = said && process_->Stdout().find(text) != std::string::npos;
    if (!ok)
      ADD_FAILURE() << "the remote keyboard " << process_->Describe() << ": " << process_->Stderr();
    return ok;
  }

  std::unique_ptr<Process> process_;
  int keys_ = -1;
  int sent_ = 0;
};

class NativeMutter : public testing::Test {
 protected:
  void SetUp() override {
    mutter_ = std::make_unique<Compositor>(CompositorOptions{.name = "mutter", .xwayland = false});
    keyboard_ = std::make_unique<RemoteKeyboard>(*mutter_);
  }

  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "mutter: " << mutter_->State();
  }

  Process& Start(const Program& program,
                 const std::map<std::string, std::optional<std::string>>& env = {}) {
    Launch launch{.path = program.executable, .env = mutter_->WaylandEnvironment()};
    launch.env["WAYLAND_DEBUG"] = "1";
    // The program's own session bus is none: its accessibility would find no bus there anyway.
    launch.env["DBUS_SESSION_BUS_ADDRESS"] = std::nullopt;
    for (const auto& [name, value] : env) launch.env[name] = value;
    programs_.push_back(std::make_unique<Process>(launch));
    return *programs_.back();
  }

  // The window's first picture, once the program has committed it and mutter has given it the
  // keyboard; a window that never gets there ends the test, having said what it saw.
  FirstPicture AwaitFocusedPicture(Process& program, const std::string& caption) {
    std::optional<FirstPicture> picture;
    bool focused = false;
    WaitUntil([&] {
      const ProtocolLog log(program.Stderr());
      picture = FirstPictureOf(log, caption);
      focused = picture && KeyboardEnters(log, picture->surface) > 0;
      return focused || !program.Running();
    });
    if (!picture || !focused) {
      ADD_FAILURE() << "the window \"" << caption << "\" "
                    << (picture ? "showed but never had the keyboard" : "never showed a picture")
                    << ": the program " << program.Describe() << "; it said: " << Said(program);
      return {};
    }
    return *picture;
  }

  // Alt+F4 is mutter's close for the focused window: the program ends with exit code 0, having
  // been asked to close by mutter.
  void ExpectAltF4ClosesWithZero(Process& program, const FirstPicture& window) {
    keyboard_->Press("Alt_L+F4");
    ASSERT_TRUE(program.WaitForExit(kPatience)) << "still running after Alt+F4";
    EXPECT_TRUE(program.Exited() && program.ExitCode() == 0)
        << program.Describe() << "; it said: " << Said(program);
    EXPECT_TRUE(AskedToClose(ProtocolLog(program.Stderr()), window.toplevel))
        << "mutter never asked the window to close";
  }

  std::unique_ptr<Compositor> mutter_;
  std::unique_ptr<RemoteKeyboard> keyboard_;
  std::vector<std::unique_ptr<Process>> programs_;
};

TEST_F(NativeMutter, AlternatingFlasherHasLibdecorsCaptionAFixedSizeAndClosesByAltF4WithZero) {
  const Program& p = AlternatingFlasher();
  Process& program = Start(p);
  const FirstPicture window = AwaitFocusedPicture(program, p.caption);
  ASSERT_FALSE(window.surface.empty());
  ExpectFramedWithCaptionAbove(window, 330, 454);
  ExpectFixedAtItsGeometry(window);
  ExpectAltF4ClosesWithZero(program, window);
}

TEST_F(NativeMutter, RandomFlasherHasLibdecorsCaptionAboveItsClassicClientAreaAndClosesWithZero) {
  const Program& p = RandomFlasher();
  Process& program = Start(p);
  const FirstPicture window = AwaitFocusedPicture(program, p.caption);
  ASSERT_FALSE(window.surface.empty());
  ExpectFramedWithCaptionAbove(window, 327, 511);
  ExpectResizable(window);
  ExpectAltF4ClosesWithZero(program, window);
}

// Timers refused at Run: the box is a dialog over the form (set_parent), under libdecor's caption
// with a fixed size, and it takes the keyboard; Enter presses its OK, the box goes, the form has
// the keyboard again and closes on Alt+F4 with exit code 0.
TEST_F(NativeMutter, ARefusedTimerBoxIsAFramedDialogOverTheFormThatEnterCloses) {
  std::string scratch = (std::filesystem::temp_directory_path() / "quorvel-mutter-XXXXXX").string();
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  const std::filesystem::path refuse = std::filesystem::path(scratch) / "refuse-timers";
  const Program& p = AlternatingFlasher();
  Process& program =
      Start(p, {{"LD_PRELOAD", TIMERFD_REFUSAL_LIBRARY}, {"TIMERFD_REFUSAL_SWITCH", refuse}});
  const FirstPicture form = AwaitFocusedPicture(program, p.caption);
  ASSERT_FALSE(form.surface.empty());

  std::ofstream(refuse).put('\n');
  keyboard_->Press("space");
  const FirstPicture box = AwaitFocusedPicture(program, p.title);
  std::filesystem::remove_all(scratch);
  ASSERT_FALSE(box.surface.empty());
  EXPECT_EQ(box.parents, std::vector<std::string>{form.toplevel});
  EXPECT_GT(box.frameParts, 0) << "libdecor put no frame around the box";
  ASSERT_EQ(box.geometry.size(), 4u) << "no window geometry: nothing stands around the box";
  ExpectFixedAtItsGeometry(box);

  const int formEnters = KeyboardEnters(ProtocolLog(program.Stderr()), form.surface);
  keyboard_->Press("Return");
  EXPECT_TRUE(WaitUntil([&] {
    const ProtocolLog log(program.Stderr());
    return !program.Running() ||
           (Destroyed(log, box.toplevel) && KeyboardEnters(log, form.surface) > formEnters);
  })) << "Enter left the box up, or the form never had the keyboard again";
  ExpectAltF4ClosesWithZero(program, form);
}

}  // namespace
