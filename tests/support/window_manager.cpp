#include "window_manager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "wait.h"

namespace support {

namespace {

// Windows come and go under a test's feet; a request about one that has just gone is no reason
// to end the test process, which is Xlib's default.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

std::string Hex(WindowId w) {
  std::ostringstream out;
  out << "0x" << std::hex << w;
  return out.str();
}

bool Listed(XConnection x, WindowId w) {
  const auto clients = ClientList(x);
  return std::find(clients.begin(), clients.end(), w) != clients.end();
}

// A manager that keeps a client list must list the window; every manager must give it WM_STATE.
bool ManagedNow(XConnection x, WindowId probe, bool keepsClientList) {
  return WmState(x, probe) == 1 && (!keepsClientList || Listed(x, probe));
}

bool KeepsClientList(XConnection x) {
  return Supports(x, "_NET_CLIENT_LIST");
}

WindowId MapProbe(XConnection x) {
  const Window probe = XCreateSimpleWindow(x, RootOf(x), 0, 0, 40, 30, 0, 0, 0);
  XStoreName(x, probe, "window manager readiness probe");
  XMapWindow(x, probe);
  XSync(x, False);
  return probe;
}

std::string DescribeProbe(XConnection x, WindowId probe) {
  std::ostringstream out;
  out << "probe " << Hex(probe);
  const auto p = PlacementOf(x, probe);
  if (!p) return out.str() + " gone";
  out << (p->viewable ? " viewable"
          : p->mapped ? " mapped, not viewable"
                      : " unmapped")
      << (p->parent == RootOf(x) ? ", not reparented" : ", reparented") << ", WM_STATE "
      << (WmState(x, probe) ? std::to_string(*WmState(x, probe)) : "none");
  return out.str();
}

}  // namespace

std::string DescribeClientList(XConnection x) {
  std::ostringstream out;
  out << "[";
  const char* separator = "";
  for (WindowId w : ManagedWindows(x)) {
    out << separator << Hex(w) << " \"" << TextProperty(x, w, "WM_NAME").value_or("") << "\"";
    separator = ", ";
  }
  out << "]";
  return out.str();
}

// A probe that goes unmanaged was mapped too early, while the manager was still starting and
// before it handled map requests; it is replaced by a fresh one, each given longer than the last,
// until one is managed or the patience runs out.
void AwaitManagedProbe(XConnection x, Process& manager, const std::string& name,
                       const std::function<std::string()>& state) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::chrono::milliseconds allowance = 500ms;
  WindowId probe = 0;
  bool keepsClientList = false;
  int probes = 0;
  for (;;) {
    probe = MapProbe(x);
    ++probes;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const bool managed = WaitUntil(
        [&] {
          if (!manager.Running()) return true;
          keepsClientList = KeepsClientList(x);
          return ManagedNow(x, probe, keepsClientList);
        },
        std::max(std::min(allowance, left), 0ms));
    if (!manager.Running()) {
      throw std::runtime_error(name + " ended while starting: " + state());
    }
    if (managed) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string seen = DescribeProbe(x, probe);
      throw std::runtime_error(name + " managed none of " + std::to_string(probes) +
                               " probe windows within " + std::to_string(kPatience.count() / 1000) +
                               " s; last " + seen + "; " + state());
    }
    XDestroyWindow(x, probe);
    XSync(x, False);
    allowance *= 2;
  }

  XDestroyWindow(x, probe);
  XSync(x, False);
  const bool released =
      WaitUntil([&] { return !manager.Running() || !keepsClientList || !Listed(x, probe); });
  if (!manager.Running() || !released) {
    throw std::runtime_error(name + " did not let the probe window go: " + state());
  }
}

namespace {

// A HOME of its own for each manager: its configuration, caches and state stay out of the user's,
// and nothing one test's manager writes there reaches another's.
std::filesystem::path MakeHome(const SessionRecipe& recipe) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-wm-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path home = pattern;
  for (const char* dir : {".config", ".cache", ".local/share", ".local/state", "runtime"}) {
    std::filesystem::create_directories(home / dir);
  }
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  for (const auto& [path, contents] : recipe.files) {
    std::filesystem::create_directories((home / path).parent_path());
    std::ofstream(home / path) << contents;
  }
  return home;
}

Launch LaunchFor(const SessionRecipe& recipe, const std::string& display,
                 const std::filesystem::path& home) {
  Launch launch{.path = recipe.command.at(0),
                .args = {recipe.command.begin() + 1, recipe.command.end()},
                .env = {{"DISPLAY", display},
                        {"HOME", home.string()},
                        {"XDG_CONFIG_HOME", (home / ".config").string()},
                        {"XDG_CACHE_HOME", (home / ".cache").string()},
                        {"XDG_DATA_HOME", (home / ".local/share").string()},
                        {"XDG_STATE_HOME", (home / ".local/state").string()},
                        {"XDG_RUNTIME_DIR", (home / "runtime").string()},
                        {"XDG_SESSION_TYPE", "x11"},
                        // The session's own bus, never one the test itself may have been given.
                        {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"SESSION_MANAGER", std::nullopt}}};
  for (const auto& [variable, value] : recipe.env) launch.env[variable] = value;
  return launch;
}

}  // namespace

WindowManager::WindowManager(const std::string& display, const std::string& name) : name_(name) {
  const SessionRecipe recipe = RecipeFor(name);
  XSetErrorHandler(&IgnoreErrors);
  x_ = XOpenDisplay(display.c_str());
  if (x_ == nullptr) throw std::runtime_error("cannot open display " + display);
  try {
    home_ = MakeHome(recipe);
    process_ = std::make_unique<Process>(LaunchFor(recipe, display, home_));
    AwaitManagedProbe(x_, *process_, name_, [this] { return State(); });
    AwaitSelections(recipe.ownedSelections);
    if (recipe.answersFrameRequests) AwaitFrameAnswer();
  } catch (...) {
    if (process_) process_->Stop();
    XCloseDisplay(x_);
    if (!home_.empty()) std::filesystem::remove_all(home_);
    throw;
  }
}

WindowManager::~WindowManager() {
  process_->Stop();
  XCloseDisplay(x_);
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

// The session's helpers (a settings daemon) are up once they own their selections; a program that
// starts before would read the desktop's settings while they still change.
void WindowManager::AwaitSelections(const std::vector<std::string>& selections) {
  for (const std::string& selection : selections) {
    const Atom atom = XInternAtom(x_, selection.c_str(), False);
    const bool owned =
        WaitUntil([&] { return !process_->Running() || XGetSelectionOwner(x_, atom) != None; });
    if (!process_->Running() || !owned) {
      throw std::runtime_error(name_ + " started, but nothing of its session came to own " +
                               selection + ": " + State());
    }
  }
}

// A manager that says beforehand what frame it will draw is settled once it answers that question
// promptly, well within the half second a program waits for it: mutter, for one, answers a first
// question and then spends a while on work of its own, and a program started meanwhile would wait
// in vain. So the question is asked again, a new window each time, until one answer comes in time.
void WindowManager::AwaitFrameAnswer() {
  const Window root = DefaultRootWindow(x_);
  const Atom request = XInternAtom(x_, "_NET_REQUEST_FRAME_EXTENTS", False);
  constexpr auto kPrompt = 200ms;
  int asked = 0;
  const bool settled = WaitUntil([&] {
    if (!process_->Running()) return true;
    ++asked;
    const Window probe = XCreateSimpleWindow(x_, root, 0, 0, 100, 100, 0, 0, 0);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = probe;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(x_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XSync(x_, False);
    const bool prompt = WaitUntil(
        [&] { return NumberProperty(x_, probe, "_NET_FRAME_EXTENTS").size() == 4; }, kPrompt);
    XDestroyWindow(x_, probe);
    XSync(x_, False);
    return prompt;
  });
  if (!process_->Running() || !settled) {
    throw std::runtime_error(name_ + " never said within " + std::to_string(kPrompt.count()) +
                             " ms what frame it would put around a window (asked " +
                             std::to_string(asked) + " times): " + State());
  }
}

std::string WindowManager::State() {
  process_->Running();  // brings the process's own state up to date
  std::ostringstream out;
  out << name_ << " " << process_->Describe();
  const WindowId check = SupportingWmCheck(x_);
  out << "; _NET_SUPPORTING_WM_CHECK " << (check != 0 ? Hex(check) : "not set");
  out << "; _NET_WORKAREA "
      << (NumberProperty(x_, RootOf(x_), "_NET_WORKAREA").size() >= 4 ? "set" : "not set");
  out << "; managing " << DescribeClientList(x_);
  const std::string err = process_->Stderr();
  if (!err.empty()) out << "; its stderr: " << err;
  return out.str();
}

}  // namespace support
