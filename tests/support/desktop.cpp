#include "desktop.h"

namespace support {

Desktop::Desktop(const ScreenOptions& screen, const std::optional<std::string>& windowManager)
    : server_(std::make_unique<XServer>(screen)) {
  if (windowManager) {
    windowManager_ = std::make_unique<WindowManager>(server_->Display(), *windowManager);
  }
}

Desktop::~Desktop() {
  windowManager_.reset();
  server_.reset();
}

void Desktop::ReplaceWindowManager(const std::optional<std::string>& name) {
  windowManager_.reset();
  if (name) windowManager_ = std::make_unique<WindowManager>(server_->Display(), *name);
}

std::string Desktop::Health() {
  server_->process().Running();
  std::string health = "Xvfb " + server_->process().Describe();
  if (windowManager_) health += "; " + windowManager_->State();
  return health;
}

}  // namespace support
