#include "window_manager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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
  const auto supported = AtomProperty(x, RootOf(x), "_NET_SUPPORTED");
  return std::find(supported.begin(), supported.end(), "_NET_CLIENT_LIST") != supported.end();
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
  for (WindowId w : ClientList(x)) {
    out << separator << Hex(w) << " \"" << TextProperty(x, w, "WM_NAME").value_or("") << "\"";
    separator = ", ";
  }
  out << "]";
  return out.str();
}

WindowManager::WindowManager(const std::string& display, const std::string& name) : name_(name) {
  XSetErrorHandler(&IgnoreErrors);
  x_ = XOpenDisplay(display.c_str());
  if (x_ == nullptr) throw std::runtime_error("cannot open display " + display);
  Launch launch{.path = name, .env = {{"DISPLAY", display}}};
  // No session manager to register with on a test desktop.
  if (name == "openbox") launch.args = {"--sm-disable"};
  process_ = std::make_unique<Process>(launch);
  try {
    AwaitReadiness();
  } catch (...) {
    process_->Stop();
    XCloseDisplay(x_);
    throw;
  }
}

WindowManager::~WindowManager() {
  process_->Stop();
  XCloseDisplay(x_);
}

// A probe that goes unmanaged was mapped too early, while the manager was still starting and
// before it handled map requests; it is replaced by a fresh one, each given longer than the last,
// until one is managed or the patience runs out.
void WindowManager::AwaitReadiness() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::chrono::milliseconds allowance = 500ms;
  WindowId probe = 0;
  bool keepsClientList = false;
  int probes = 0;
  for (;;) {
    probe = MapProbe(x_);
    ++probes;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const bool managed = WaitUntil(
        [&] {
          if (!process_->Running()) return true;
          keepsClientList = KeepsClientList(x_);
          return ManagedNow(x_, probe, keepsClientList);
        },
        std::max(std::min(allowance, left), 0ms));
    if (!process_->Running()) {
      throw std::runtime_error(name_ + " ended while starting: " + State());
    }
    if (managed) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string seen = DescribeProbe(x_, probe);
      throw std::runtime_error(name_ + " managed none of " + std::to_string(probes) +
                               " probe windows within " + std::to_string(kPatience.count() / 1000) +
                               " s; last " + seen + "; " + State());
    }
    XDestroyWindow(x_, probe);
    XSync(x_, False);
    allowance *= 2;
  }

  XDestroyWindow(x_, probe);
  XSync(x_, False);
  const bool released =
      WaitUntil([&] { return !process_->Running() || !keepsClientList || !Listed(x_, probe); });
  if (!process_->Running() || !released) {
    throw std::runtime_error(name_ + " did not let the probe window go: " + State());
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
  out << "; _NET_CLIENT_LIST " << DescribeClientList(x_);
  const std::string err = process_->Stderr();
  if (!err.empty()) out << "; its stderr: " << err;
  return out.str();
}

}  // namespace support
