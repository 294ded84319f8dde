#include "compositor.h"

#include <X11/Xlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "wait.h"
#include "wayland_registry.h"
#include "window_manager.h"

namespace support {

namespace {

// sway refuses to run as root; it and a native weston run as the unprivileged user every Debian
// system has, as a user's session does.
constexpr uid_t kNobody = 65534;

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

std::filesystem::path MakeHome() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quorvel-compositor-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path home = pattern;
  std::filesystem::create_directories(home / "runtime");
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  return home;
}

// The private directories, and nothing of a display the test itself may have been given.
std::map<std::string, std::optional<std::string>> SessionEnv(const std::filesystem::path& home) {
  return {{"HOME", home.string()},
          {"XDG_CONFIG_HOME", (home / ".config").string()},
          {"XDG_CACHE_HOME", (home / ".cache").string()},
          {"XDG_RUNTIME_DIR", (home / "runtime").string()},
          {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"WAYLAND_SOCKET", std::nullopt},
          {"XAUTHORITY", std::nullopt},
          {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
          {"SWAYSOCK", std::nullopt}};
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An X server makes its socket directory when it is the first on the machine; a compositor's
// Xwayland expects the system to have made it (systemd-tmpfiles does, at boot), and weston ends
// with a segmentation fault without it. Every user's server puts its socket there, as sway's does
// for the unprivileged user.
void MakeXSocketDirectory() {
  const std::filesystem::path dir = "/tmp/.X11-unix";
  std::error_code error;
  if (std::filesystem::create_directory(dir, error)) {
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  } else if (error) {
    throw std::runtime_error("cannot make " + dir.string() + ": " + error.message());
  }
}

// A shell command that writes the X display its environment names to runtime/display, whole or
// not at all: sway and kwin_wayland tell it to the programs they start, and to no one else.
std::string WriteDownDisplay(const std::filesystem::path& runtime) {
  const std::string part = (runtime / "display.part").string();
  return "echo \"$DISPLAY\" > " + part + " && mv " + part + " " + (runtime / "display").string();
}

}  // namespace

const std::vector<std::string>& KnownCompositors() {
  static const std::vector<std::string> names{"weston", "sway", "mutter", "kwin_wayland"};
  return names;
}

Compositor::Compositor(const CompositorOptions& options) : options_(options) {
  XSetErrorHandler(&IgnoreErrors);
  MakeXSocketDirectory();
  home_ = MakeHome();
  try {
    if (options.name == "weston") {
      StartWeston();
    } else if (options.name == "sway") {
      StartSway();
    } else if (options.name == "mutter") {
      StartMutter();
    } else if (options.name == "kwin_wayland") {
      StartKwin();
    } else {
      throw std::invalid_argument("no known way to start the compositor \"" + options.name + "\"");
    }
    if (!options.xwayland) {
      AwaitWaylandSocket();
      return;
    }
    AwaitDisplay();
    if (options.name == "mutter") LetInLikeMutter();
    // Opening the display is what starts an Xwayland that waits for its first client.
    x_ = XOpenDisplay(display_.c_str());
    if (x_ == nullptr) throw std::runtime_error("cannot open " + display_ + ": " + State());
    AwaitManagedProbe(x_, *process_, options_.name, [this] { return State(); });
  } catch (...) {
    if (x_ != nullptr) XCloseDisplay(x_);
    if (clientEnv_.contains("XAUTHORITY")) unsetenv("XAUTHORITY");
    if (process_) process_->Stop();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    throw;
  }
}

Compositor::~Compositor() {
  if (x_ != nullptr) XCloseDisplay(x_);
  if (clientEnv_.contains("XAUTHORITY")) unsetenv("XAUTHORITY");
  process_->Stop();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

// weston's default renderer reads screenshots back for minutes on a machine without a GPU;
// pixman's does not. Without --idle-time=0 it blanks and locks its output after five minutes.
// Without Xwayland it runs unprivileged, as a user's session does.
void Compositor::StartWeston() {
  Launch launch{.path = "weston",
                .args = {"--backend=headless-backend.so", "--use-pixman", "--idle-time=0",
                         "--width=" + std::to_string(options_.width),
                         "--height=" + std::to_string(options_.height)},
                .env = SessionEnv(home_)};
  if (options_.scale != 1) launch.args.push_back("--scale=" + std::to_string(options_.scale));
  if (options_.xwayland) {
    launch.args.push_back("--xwayland");
  } else {
    HandToNobody({home_, home_ / "runtime"});
    launch = AsNobody(launch);
  }
  process_ = std::make_unique<Process>(launch);
}

// The compositor dies with the test even so: a change of user clears the signal a child gets when
// its parent dies, and setpriv sets it again.
Launch Compositor::AsNobody(Launch launch) {
  launch.args.insert(launch.args.begin(),
                     {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                      "--clear-groups", "--pdeathsig=KILL", launch.path});
  launch.path = "setpriv";
  return launch;
}

void Compositor::HandToNobody(const std::vector<std::filesystem::path>& paths) {
  for (const auto& path : paths) {
    if (chown(path.c_str(), kNobody, kNobody) != 0) {
      throw std::runtime_error("cannot hand " + path.string() + " to the user " + options_.name +
                               " runs as");
    }
  }
}

// sway tells its clients the X display only through their environment: a command of its
// configuration lets root's programs in (its Xwayland belongs to the user who runs sway) and then
// writes the display down.
void Compositor::StartSway() {
  const auto runtime = home_ / "runtime";
  std::ostringstream config;
  config << "xwayland " << (options_.xwayland ? "enable" : "disable") << "\n"
         << "output HEADLESS-1 resolution " << options_.width << "x" << options_.height << " scale "
         << options_.scale
         << "\n"
         // As a user activates a window from a task bar; without, sway only marks it urgent.
         << "focus_on_window_activation focus\n";
  if (options_.xwayland) {
    config << "exec sh -c 'xhost +si:localuser:root >/dev/null && " << WriteDownDisplay(runtime)
           << "'\n";
  }
  for (const std::string& line : options_.config) config << line << "\n";
  std::ofstream(home_ / "config") << config.str();
  HandToNobody({home_, runtime, home_ / "config"});
  auto env = SessionEnv(home_);
  env["WLR_BACKENDS"] = "headless";
  env["WLR_LIBINPUT_NO_DEVICES"] = "1";
  env["WLR_RENDERER"] = "pixman";
  process_ = std::make_unique<Process>(AsNobody(
      Launch{.path = "sway", .args = {"--config", (home_ / "config").string()}, .env = env}));
}

// As GNOME's session runs it, on a D-Bus session of its own. Without Xwayland it runs
// unprivileged, and writes down its session bus for the tests' keyboard (mutter_keyboard.py).
void Compositor::StartMutter() {
  auto env = SessionEnv(home_);
  env["XDG_CURRENT_DESKTOP"] = "GNOME";
  env["XDG_SESSION_TYPE"] = "wayland";
  const std::string monitor =
      std::to_string(options_.width) + "x" + std::to_string(options_.height);
  if (options_.xwayland) {
    process_ = std::make_unique<Process>(
        Launch{.path = "dbus-run-session",
               .args = {"--", "mutter", "--wayland", "--headless", "--virtual-monitor", monitor},
               .env = env});
    return;
  }
  const auto bus = home_ / "runtime" / "bus";
  HandToNobody({home_, home_ / "runtime"});
  process_ = std::make_unique<Process>(AsNobody(Launch{
      .path = "dbus-run-session",
      .args = {"--", "sh", "-c",
               "echo \"$DBUS_SESSION_BUS_ADDRESS\" > " + bus.string() + ".part && mv " +
                   bus.string() + ".part " + bus.string() +
                   " && exec mutter --wayland --headless --no-x11 --virtual-monitor " + monitor},
      .env = env}));
}

// mutter's Xwayland admits only the holders of its cookie, which it writes to a file of its own
// in the runtime directory.
void Compositor::LetInLikeMutter() {
  std::filesystem::path cookie;
  WaitUntil([&] {
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "runtime")) {
      if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
        cookie = entry.path();
      }
    }
    return !cookie.empty() || !process_->Running();
  });
  if (cookie.empty()) throw std::runtime_error("mutter wrote no Xwayland cookie: " + State());
  clientEnv_["XAUTHORITY"] = cookie.string();
  // The test's own connections need it too; it goes with the compositor.
  setenv("XAUTHORITY", cookie.c_str(), 1);
}

// As KDE's session runs it, on a D-Bus session of its own. The packaged binary carries a file
// capability that a container refuses to grant ("Operation not permitted"); a copy without it
// starts. Without Xwayland it runs unprivileged.
void Compositor::StartKwin() {
  const auto runtime = home_ / "runtime";
  const auto kwin = home_ / "kwin_wayland";
  std::filesystem::copy_file("/usr/bin/kwin_wayland", kwin);
  auto env = SessionEnv(home_);
  env["XDG_CURRENT_DESKTOP"] = "KDE";
  env["KDE_FULL_SESSION"] = "true";
  env["XDG_SESSION_TYPE"] = "wayland";
  Launch launch{
      .path = "dbus-run-session",
      .args = {"--", kwin.string(), "--virtual", "--width", std::to_string(options_.width),
               "--height", std::to_string(options_.height)},
      .env = env};
  if (options_.xwayland) {
    launch.args.insert(launch.args.end(),
                       {"--xwayland", "sh -c '" + WriteDownDisplay(runtime) + "'"});
  } else {
    std::ostringstream scale;
    scale << (options_.fractionalScale > 0 ? options_.fractionalScale : options_.scale);
    launch.args.insert(launch.args.end(), {"--scale", scale.str()});
    HandToNobody({home_, runtime});
    launch = AsNobody(launch);
  }
  process_ = std::make_unique<Process>(launch);
}

// Each compositor takes the first free X display; it is read back, never assumed.
void Compositor::AwaitDisplay() {
  const std::regex weston("xserver listening on display (:[0-9]+)");
  const std::regex mutter("Using public X11 display (:[0-9]+)");
  const bool said = WaitUntil([&] {
    if (!process_->Running()) return true;
    if (options_.name == "weston" || options_.name == "mutter") {
      std::smatch m;
      const std::string err = process_->Stderr();
      if (std::regex_search(err, m, options_.name == "weston" ? weston : mutter)) display_ = m[1];
    } else {
      std::string text = FileText(home_ / "runtime" / "display");
      while (!text.empty() && text.back() == '\n') text.pop_back();
      display_ = text;
    }
    return !display_.empty();
  });
  if (!said || display_.empty()) {
    throw std::runtime_error(options_.name +
                             " never said which X display its Xwayland has: " + State());
  }
}

// A compositor names its socket after the first free number and says so to no one but its
// children: the socket is found in the runtime directory, and the compositor proves itself ready
// for clients in its own way.
void Compositor::AwaitWaylandSocket() {
  if (options_.name == "sway") {
    AwaitSwayOutput();
  } else {
    AwaitGlobals();
  }
}

// sway is ready once its IPC answers with the output it was told to make, which it does only
// after it has read its configuration and set the output up.
void Compositor::AwaitSwayOutput() {
  const auto runtime = home_ / "runtime";
  std::string ipc;
  const bool ready = WaitUntil([&] {
    if (!process_->Running()) return true;
    for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_socket() && name.starts_with("wayland-")) waylandDisplay_ = name;
      if (entry.is_socket() && name.starts_with("sway-ipc.")) ipc = entry.path().string();
    }
    if (waylandDisplay_.empty() || ipc.empty()) return false;
    Process outputs(Launch{.path = "swaymsg",
                           .args = {"-s", ipc, "-t", "get_outputs", "-r"},
                           .env = {{"SWAYSOCK", ipc}}});
    return outputs.WaitForExit(kPatience) && outputs.ExitCode() == 0 &&
           outputs.Stdout().find("HEADLESS-1") != std::string::npos;
  });
  if (!ready || !process_->Running() || waylandDisplay_.empty()) {
    throw std::runtime_error("sway never offered its Wayland socket and outputs: " + State());
  }
  swaySocket_ = ipc;
}

// weston makes its socket before its shell is loaded, and mutter before its monitor is set up: one
// is ready once a client that connects is told of an output and of the xdg shell that windows
// need.
void Compositor::AwaitGlobals() {
  const auto runtime = home_ / "runtime";
  std::set<std::string> globals;
  const bool ready = WaitUntil([&] {
    if (!process_->Running()) return true;
    for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_socket() && name.starts_with("wayland-")) waylandDisplay_ = name;
    }
    if (waylandDisplay_.empty()) return false;
    globals = WaylandGlobals(runtime / waylandDisplay_, kPatience);
    return globals.contains("wl_compositor") && globals.contains("xdg_wm_base") &&
           globals.contains("wl_output");
  });
  if (!ready || !process_->Running()) {
    std::string told;
    for (const std::string& global : globals) told += " " + global;
    throw std::runtime_error(
        "weston never offered a Wayland socket with an output and the xdg "
        "shell (its globals:" +
        (told.empty() ? std::string(" none") : told) + "): " + State());
  }
}

std::map<std::string, std::optional<std::string>> Compositor::WaylandEnvironment() const {
  return {{"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
          {"WAYLAND_DISPLAY", waylandDisplay_},
          {"SWAYSOCK", swaySocket_.empty() ? std::nullopt : std::optional(swaySocket_)},
          {"DBUS_SESSION_BUS_ADDRESS", SessionBus()},
          {"WAYLAND_SOCKET", std::nullopt},
          {"DISPLAY", std::nullopt},
          {"QUORVEL_BACKEND", std::nullopt}};
}

std::optional<std::string> Compositor::SessionBus() const {
  std::string address = FileText(home_ / "runtime" / "bus");
  while (!address.empty() && address.back() == '\n') address.pop_back();
  if (address.empty()) return std::nullopt;
  return address;
}

std::string Compositor::State() {
  process_->Running();
  std::ostringstream out;
  out << options_.name << " " << process_->Describe();
  if (options_.xwayland) {
    out << " on X display " << (display_.empty() ? "none yet" : display_);
  } else {
    out << " on Wayland socket " << (waylandDisplay_.empty() ? "none yet" : waylandDisplay_);
  }
  if (x_ != nullptr) out << ", managing " << DescribeClientList(x_);
  std::string err = process_->Stderr();
  // Its log from the start says how it came up; the last of it what it did last.
  if (err.size() > 3000) err = err.substr(0, 1000) + "\n...\n" + err.substr(err.size() - 2000);
  if (!err.empty()) out << "; its log: " << err;
  return out.str();
}

}  // namespace support
