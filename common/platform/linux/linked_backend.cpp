// The Linux programs hold both backends and run on the one the session calls for.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "components/backend.h"
#include "platform/fltk_x11/fltk_x11_backend.h"
#include "platform/linux/program_module.h"
#include "platform/linux/refused_backend.h"
#include "platform/linux/standard_streams.h"
#include "platform/wayland/wayland_module.h"
#include "rules/backend_choice.h"

namespace {

// Unset gives nullopt while set but empty gives an empty string, so an empty WAYLAND_SOCKET still
// counts as handed over in the plan below.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// Where libwayland connects when WAYLAND_DISPLAY names nothing.
bool DefaultSocketExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat socket {};
  // With XDG_RUNTIME_DIR=/run/user/1000 the path tested is /run/user/1000/wayland-0. A plain file
  // of that name does not count, and a socket found here may still have nobody listening.
  return stat((std::string(runtime) + "/wayland-0").c_str(), &socket) == 0 &&
         S_ISSOCK(socket.st_mode);
}

std::unique_ptr<Backend> ConnectWayland(std::string& failure) {
  const auto connect = reinterpret_cast<ConnectWaylandFunction>(
      ProgramModuleEntry(kWaylandModule, "QuorvelConnectWayland", failure));
  if (connect == nullptr) {
    // The reason ProgramModuleEntry left in failure is kept as the tail of the message.
    failure = "the native Wayland backend cannot be loaded: " + failure;
    return nullptr;
  }
  // A null from the module's entry point becomes an empty pointer, which LinkedBackend takes as no
  // connection.
  return std::unique_ptr<Backend>(connect(&failure));
}

}  // namespace

std::unique_ptr<Backend> LinkedBackend() {
  // Before the Wayland connection, the first file the program opens.
  const StandardStreams streams;
  const BackendPlan plan =
      PlanBackend({.forced = Variable("QUORVEL_BACKEND"),
                   .waylandDisplay = Variable("WAYLAND_DISPLAY"),
                   .waylandSocketHandedOver = Variable("WAYLAND_SOCKET").has_value(),
                   .defaultSocketExists = DefaultSocketExists(),
                   .xDisplay = Variable("DISPLAY")});
  if (!plan.refusal.empty()) return MakeRefusedBackend(plan.refusal);
  if (plan.first == BackendKind::kWayland) {
    std::string failure;
    if (auto backend = ConnectWayland(failure)) return backend;
    if (!plan.fallBackToX11) {
      return MakeRefusedBackend(failure + "; QUORVEL_BACKEND asks for Wayland");
    }
  }
  // Reached when the plan does not start with Wayland, or when Wayland failed and the plan allows
  // X11 instead; the text in failure is then dropped.
  return MakeFltkX11Backend();
}
