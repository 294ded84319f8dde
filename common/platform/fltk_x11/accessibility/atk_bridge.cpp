#include "platform/fltk_x11/accessibility/atk_bridge.h"

#include <dlfcn.h>

namespace {

using Init = int (*)(int*, char***);
using Cleanup = void (*)();
template <class Function>
Function Symbol(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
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
  return true;
}

AtkBridge::~AtkBridge() {
  if (!started_) return;
  if (const auto cleanup = Symbol<Cleanup>(library_, "atk_bridge_adaptor_cleanup")) cleanup();
}
