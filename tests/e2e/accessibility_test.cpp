// The programs as a screen reader meets them: on a private session bus with the accessibility bus
// launcher, a client finds each program's application, its frame and Run, presses Run through its
// action and hears the lamp. Without any bus, nothing of that is loaded or started.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "fixture.h"
#include "presses.h"
#include "proc.h"
#include "rules/lamp_speech.h"

namespace e2e {
namespace {

struct Heard {
  std::string words;
  long ms;  // since the press
};

// A private session bus and the accessibility bus its launcher starts for this test's display.
class AccessibilityTest : public E2eTest {
 protected:
  void StartBuses() {
    StartDesktop();
    bus_ = std::make_unique<Process>(
        Launch{.path = "dbus-daemon", .args = {"--session", "--nofork", "--print-address=1"}});
    ASSERT_TRUE(WaitUntil([&] {
      return bus_->Stdout().find('\n') != std::string::npos || !bus_->Running();
    })) << "the session bus never said its address";
    ASSERT_TRUE(bus_->Running()) << "dbus-daemon: " << bus_->Describe() << ": " << bus_->Stderr();
    address_ = bus_->Stdout().substr(0, bus_->Stdout().find('\n'));
    // Its sockets go in the scratch directory, not the user's home.
    launcher_ = std::make_unique<Process>(Launch{.path = "/usr/libexec/at-spi-bus-launcher",
                                                 .args = {"--launch-immediately"},
                                                 .env = {{"DISPLAY", desktop().Display()},
                                                         {"DBUS_SESSION_BUS_ADDRESS", address_},
                                                         {"XDG_RUNTIME_DIR", Scratch().string()}}});
    // The launcher names the accessibility bus on the root window once that bus runs; the bridge
    // reads it there.
    ASSERT_TRUE(WaitUntil([&] { return !RootText("AT_SPI_BUS").empty() || !launcher_->Running(); }))
        << "no AT_SPI_BUS on the root window";
    ASSERT_TRUE(launcher_->Running())
        << "at-spi-bus-launcher: " << launcher_->Describe() << ": " << launcher_->Stderr();
  }

  void StopBuses() {
    launcher_->Stop();
    bus_->Stop();
  }

  std::map<std::string, std::string> BusEnvironment() {
    return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"XDG_RUNTIME_DIR", Scratch().string()}};
  }

  // The screen reader's client, once it listens. With hearsArrival it also waits to be told that
  // the frame became active and Run took the focus, as a reader that ran first hears a program
  // arrive.
  std::unique_ptr<Process> StartReader(const Program& program,
                                       const std::vector<std::string>& changes,
                                       bool hearsArrival = false) {
    std::vector<std::string> args;
    if (hearsArrival) args.push_back("--hears-arrival");
    args.insert(args.end(), {program.title, program.caption});
    args.insert(args.end(), changes.begin(), changes.end());
    return StartListeningClient("the screen reader's client", SCREEN_READER_SCRIPT, args);
  }

  // Runs the client to its end: what it heard, or the failure with what it saw.
  std::vector<Heard> HeardBy(Process& client) {
    // The client gives up by itself after its patience; this only outlasts that.
    if (!client.WaitForExit(kPatience * 2)) client.Stop();
    EXPECT_TRUE(client.Exited() && client.ExitCode() == 0)
        << "the screen reader's client: " << client.Describe() << "\n"
        << client.Stdout() << client.Stderr();
    std::vector<Heard> heard;
    std::istringstream lines(client.Stdout());
    std::string kind;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      Heard h;
      if (words >> kind >> h.words >> h.ms && kind == "change") heard.push_back(h);
    }
    return heard;
  }

  // A screen reader's key listener on the registry, synchronous and able to keep a key, as Orca
  // registers one; it has said "listening".
  std::unique_ptr<Process> StartKeyListener(const Program& program,
                                            const std::vector<std::string>& options = {}) {
    std::vector<std::string> args{program.title};
    args.insert(args.end(), options.begin(), options.end());
    return StartListeningClient("the key listener", KEY_LISTENER_SCRIPT, args);
  }

  std::vector<Heard> Listen(const Program& program, const std::vector<std::string>& changes) {
    return HeardBy(*StartReader(program, changes));
  }

  std::string RootText(const char* property) {
    XConnection x = screen().Connection();
    return support::TextProperty(x, support::RootOf(x), property).value_or("");
  }

 private:
  // A Python client of the bus, on this desktop, once it has said "listening".
  std::unique_ptr<Process> StartListeningClient(const std::string& who, const char* script,
                                                const std::vector<std::string>& args) {
    Launch launch{.path = "/usr/bin/python3",
                  .args = {script},
                  .env = {{"DISPLAY", desktop().Display()},
                          {"DBUS_SESSION_BUS_ADDRESS", address_},
                          {"XDG_RUNTIME_DIR", Scratch().string()}}};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    auto client = std::make_unique<Process>(launch);
    EXPECT_TRUE(WaitUntil([&] {
      return client->Stdout().starts_with("listening\n") || !client->Running();
    })) << who
        << " never listened: " << client->Describe() << "\n"
        << client->Stderr();
    return client;
  }

  std::string address_;
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> launcher_;
};

// Whatever the program started is in its process group, which the test gave it alone.
std::vector<pid_t> OthersInGroup(pid_t group) {
  std::vector<pid_t> others;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (!std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    const pid_t pid = std::stoi(name);
    if (pid != group && getpgid(pid) == group) others.push_back(pid);
  }
  return others;
}

// Each change is timed where the reader hears it: from just before it asked for the press, after
// two hops over the bus and a Python client's own turn on the CPU. So a change is never heard
// before the program made it (less the slack the other end-to-end tests allow), but with four busy
// processes on two cores the reader may hear it much later, and several at once: measured up to
// 0.8 s late. A change later than this is not slowness but a fault (a tick lost, an announcement
// held back for good).
constexpr long kSlack = 60;
constexpr long kLateOnABusyMachine = 2000;

std::string Told(const std::vector<Heard>& heard) {
  std::ostringstream out;
  for (const Heard& h : heard) out << " " << h.words << "@" << h.ms;
  return heard.empty() ? " nothing" : out.str();
}

// A screen reader runs before the program starts, as one does from the login on: it is told the
// frame became active and Run took the focus, which the bridge only sends once it has asked the
// registry who listens, after the program's window may well have shown.
TEST_F(AccessibilityTest, AReaderRunningFirstHearsTheFormArriveAndTheLampGreenThenRedOnTime) {
  ASSERT_NO_FATAL_FAILURE(StartBuses());
  const std::vector<std::string> expected = {"green", "red", "green", "red", "green", "red"};
  const auto reader = StartReader(AlternatingFlasher(), expected, true);
  Process& program = Start(AlternatingFlasher(), {.env = BusEnvironment()});
  const std::vector<Heard> heard = HeardBy(*reader);
  ASSERT_EQ(heard.size(), expected.size()) << "heard:" << Told(heard);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].words, expected[i]) << "heard:" << Told(heard);
  }
  // Half a second each, the first half a second after Run, every change said as it happens: none
  // is held back by the pacing.
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const long due = 500 * static_cast<long>(i + 1);
    EXPECT_GE(heard[i].ms, due - kSlack) << "change " << i << ", heard:" << Told(heard);
    EXPECT_LE(heard[i].ms, due + kLateOnABusyMachine)
        << "change " << i << ", heard:" << Told(heard);
  }
  EXPECT_TRUE(program.Running()) << program.Describe();
  EXPECT_EQ(program.Stderr(), "");
}

TEST_F(AccessibilityTest, TheRandomFlashersLampIsHeardLimeOnTime) {
  ASSERT_NO_FATAL_FAILURE(StartBuses());
  Process& program = Start(RandomFlasher(), {.env = BusEnvironment()});
  const std::vector<Heard> heard = Listen(RandomFlasher(), {"lime", "black"});
  ASSERT_EQ(heard.size(), 2u) << "heard:" << Told(heard);
  EXPECT_EQ(heard[0].words, "lime") << "heard:" << Told(heard);
  EXPECT_EQ(heard[1].words, "black") << "heard:" << Told(heard);
  // The first flash is the fifth tick at the designed 175 ms.
  EXPECT_GE(heard[0].ms, 875 - kSlack) << "heard:" << Told(heard);
  EXPECT_LE(heard[0].ms, 875 + kLateOnABusyMachine) << "heard:" << Told(heard);
  // The lamp turns black again one drawn period later, 1 to 250 ms: the pacing holds that back
  // until a quarter of a second after the lime was said.
  EXPECT_GE(heard[1].ms, 875 + AnnouncementPacing::kIntervalMs - kSlack) << "heard:" << Told(heard);
  EXPECT_TRUE(program.Running()) << program.Describe();
  EXPECT_EQ(program.Stderr(), "");
}

// The key listener's lines once it was ready, as heard.
std::vector<std::string> KeysHeard(const Process& listener) {
  const std::string all = listener.Stdout();
  const std::size_t ready = all.find("ready\n");
  std::vector<std::string> keys;
  if (ready == std::string::npos) return keys;
  std::istringstream lines(all.substr(ready + 6));
  for (std::string line; std::getline(lines, line);) keys.push_back(line);
  return keys;
}

bool HeardKey(const Process& listener, const std::string& line) {
  const std::vector<std::string> keys = KeysHeard(listener);
  return std::find(keys.begin(), keys.end(), line) != keys.end();
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return lines.empty() ? " nothing" : out;
}

class KeysTest : public AccessibilityTest, public testing::WithParamInterface<const Program*> {
 protected:
  // The program, started after the listener as a reader that runs from the login on meets it,
  // its form focused once the listener is ready: the program's bridge tells a reader of the
  // focus only once it has begun to pass keys on.
  WindowId StartAndFocus(const Program& p, Process& listener) {
    Process& program = Start(p, {.env = BusEnvironment()});
    program_ = &program;
    EXPECT_TRUE(WaitUntil([&] {
      return listener.Stdout().find("ready\n") != std::string::npos || !listener.Running();
    })) << "the key listener was never told that Run has the focus: "
        << listener.Describe() << "\n"
        << listener.Stdout() << listener.Stderr();
    const WindowId form = WaitForForm(program, p);
    EXPECT_TRUE(form != 0 && screen().Focus(form)) << "the form never took the focus";
    return form;
  }

  Process* program_ = nullptr;
};

// Each key reaches the reader, pressed and released, with its symbol, its name or text and the
// modifiers held, as Orca reads them to echo keys and to recognise its own commands.
TEST_P(KeysTest, EveryKeyTypedIntoTheWindowReachesTheReader) {
  const Program& p = *GetParam();
  ASSERT_NO_FATAL_FAILURE(StartBuses());
  const auto listener = StartKeyListener(p);
  ASSERT_NE(StartAndFocus(p, *listener), 0u);
  screen().Key("a");
  screen().Key("a", {"Shift_L"});
  screen().Key("KP_Enter");
  screen().Key("space");
  ASSERT_TRUE(WaitUntil([&] { return HeardKey(*listener, "release 32 space 0"); }))
      << "heard:" << Lines(KeysHeard(*listener));
  const std::vector<std::string> expected = {"press 97 a 0",           "release 97 a 0",
                                             "press 65505 Shift_L 0",  "press 65 A 1",
                                             "release 65 A 1",         "release 65505 Shift_L 1",
                                             "press 65421 KP_Enter 0", "release 65421 KP_Enter 0",
                                             "press 32 space 0",       "release 32 space 0"};
  EXPECT_EQ(KeysHeard(*listener), expected) << "heard:" << Lines(KeysHeard(*listener));
  EXPECT_TRUE(program_->Running()) << program_->Describe();
  EXPECT_EQ(program_->Stderr(), "");
}

// A key the reader keeps is its own command: Space then does not press Run. Run arms the
// program's timer as it is pressed, so an armed timer is a press long before the lamp shows it;
// and a key typed after Space reaches the reader only once the program has dealt with Space.
TEST_P(KeysTest, AKeyTheReaderKeepsDoesNotPressRun) {
  const Program& p = *GetParam();
  ASSERT_NO_FATAL_FAILURE(StartBuses());
  const auto listener = StartKeyListener(p, {"--consume", "space"});
  ASSERT_NE(StartAndFocus(p, *listener), 0u);
  ASSERT_TRUE(TimerPeriodsMs(program_->Pid()).empty()) << "a timer armed before Run";
  screen().Key("space");
  screen().Key("a");
  ASSERT_TRUE(WaitUntil([&] { return HeardKey(*listener, "release 97 a 0"); }))
      << "heard:" << Lines(KeysHeard(*listener));
  EXPECT_TRUE(HeardKey(*listener, "press 32 space 0 consumed") &&
              HeardKey(*listener, "release 32 space 0 consumed"))
      << "heard:" << Lines(KeysHeard(*listener));
  EXPECT_TRUE(TimerPeriodsMs(program_->Pid()).empty()) << "the kept Space pressed Run";
  // The next Space is the user's, and presses Run.
  screen().Key("space");
  EXPECT_TRUE(WaitUntil([&] { return !TimerPeriodsMs(program_->Pid()).empty(); }))
      << "a Space the reader let through did not press Run; heard:" << Lines(KeysHeard(*listener));
  EXPECT_TRUE(program_->Running()) << program_->Describe();
  EXPECT_EQ(program_->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, KeysTest,
                         testing::Values(&RandomFlasher(), &AlternatingFlasher()),
                         [](const auto& info) { return info.param->name; });

// The buses go while the program runs: it goes on flashing, and says nothing.
TEST_F(AccessibilityTest, TheProgramOutlivesItsBuses) {
  ASSERT_NO_FATAL_FAILURE(StartBuses());
  Process& program = Start(AlternatingFlasher(), {.env = BusEnvironment()});
  ASSERT_EQ(Listen(AlternatingFlasher(), {"green"}).size(), 1u);
  const WindowId form = WaitForForm(program, AlternatingFlasher());
  ASSERT_NE(form, 0u);
  StopBuses();
  EXPECT_TRUE(WaitForLamp(form, AlternatingFlasher(), kRed));
  EXPECT_TRUE(WaitForLamp(form, AlternatingFlasher(), kGreen));
  EXPECT_TRUE(program.Running()) << program.Describe() << ", its stderr: " << program.Stderr();
  EXPECT_EQ(program.Stderr(), "");
}

// A session bus that is named but cannot be reached: one line says screen readers cannot see the
// program, and it works as ever.
TEST_F(AccessibilityTest, AnUnreachableBusIsOneLineAndNothingMore) {
  const std::string nowhere = "unix:path=" + (Scratch() / "no-bus").string();
  auto [program, form] = Open(RandomFlasher(), {.env = {{"DBUS_SESSION_BUS_ADDRESS", nowhere}},
                                                .unsetEnv = {"AT_SPI_BUS_ADDRESS"}});
  ASSERT_TRUE(PressRun(screen(), form, RandomFlasher(), Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, RandomFlasher(), kLime));
  EXPECT_TRUE(program.Running()) << program.Describe();
  EXPECT_EQ(program.Stderr(),
            "Quorvel3: screen readers cannot see this program: the accessibility bus cannot be "
            "reached.\n");
  EXPECT_EQ(OthersInGroup(program.Pid()), std::vector<pid_t>{}) << "the program started these";
}

class WithoutAnyBus : public E2eTest, public testing::WithParamInterface<const Program*> {};

// No session bus and no AT_SPI_BUS: the bridge is not loaded, no bus is autolaunched, nothing is
// said, and Run works as it always has.
TEST_P(WithoutAnyBus, NothingIsLoadedStartedOrPrinted) {
  const Program& p = *GetParam();
  auto [program, form] = Open(p, {.unsetEnv = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"}});
  ASSERT_TRUE(PressRun(screen(), form, p, Press::kClick));
  EXPECT_TRUE(WaitForLamp(form, p, &p == &RandomFlasher() ? kLime : kGreen));
  for (const char* library : {"lib/quorvel/modules/accessibility.so", "libatk-", "libglib-2.0"}) {
    EXPECT_FALSE(Maps(program.Pid(), library)) << library << " was loaded";
  }
  EXPECT_EQ(OthersInGroup(program.Pid()), std::vector<pid_t>{}) << "the program started these";
  EXPECT_TRUE(program.Running()) << program.Describe();
  EXPECT_EQ(program.Stdout(), "");
  EXPECT_EQ(program.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, WithoutAnyBus,
                         testing::Values(&RandomFlasher(), &AlternatingFlasher()),
                         [](const auto& info) { return info.param->name; });

}  // namespace
}  // namespace e2e
