#include "platform/fltk_x11/accessibility/atk_bridge.h"

#include <atk-bridge.h>

bool AtkBridge::Start(std::string* why) {
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    *why = "the accessibility bus cannot be reached";
    return false;
  }
  started_ = true;
  return true;
}

// Takes the application off the bus, so readers do not keep a dead one.
AtkBridge::~AtkBridge() {
  if (started_) atk_bridge_adaptor_cleanup();
}
