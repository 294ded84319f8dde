#include "platform/fltk_x11/accessibility/atk_bridge.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

using Init = int (*)(int*, char***);
using Cleanup = void (*)();
using BusGet = void* (*)(int, void*);
using ExitOnDisconnect = void (*)(void*, unsigned);

template <class Function>
Function Symbol(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

// libdbus ends the whole process when its shared session connection drops, unless told not to.
// A screen reader's bus going away must not end the program. Asked only when the session bus is
// named: with no address, libdbus would autolaunch a bus to answer.
void SurviveSessionBusLoss(void* library) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return;
  const auto get = Symbol<BusGet>(library, "dbus_bus_get");
  const auto survive = Symbol<ExitOnDisconnect>(library, "dbus_connection_set_exit_on_disconnect");
  const auto unref = Symbol<void (*)(void*)>(library, "dbus_connection_unref");
  if (get == nullptr || survive == nullptr || unref == nullptr) return;
  void* connection = get(0 /* DBUS_BUS_SESSION */, nullptr);
  if (connection == nullptr) return;
  survive(connection, 0);
  unref(connection);
}

}  // namespace

bool AtkBridge::Start(std::string* why) {
  // Never unloaded: the types it registers with GObject live as long as the process.
  library_ = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    const char* error = dlerror();
    *why = error != nullptr ? error : "libatk-bridge-2.0.so.0 cannot be loaded";
    return false;
  }
  const auto init = Symbol<Init>(library_, "atk_bridge_adaptor_init");
  if (init == nullptr) {
    *why = "libatk-bridge-2.0.so.0 has no atk_bridge_adaptor_init";
    return false;
  }
  if (init(nullptr, nullptr) != 0) {
    *why = "the accessibility bus cannot be reached";
    return false;
  }
  started_ = true;
  SurviveSessionBusLoss(library_);
  return true;
}

AtkBridge::~AtkBridge() {
  if (!started_) return;
  if (const auto cleanup = Symbol<Cleanup>(library_, "atk_bridge_adaptor_cleanup")) cleanup();
}
