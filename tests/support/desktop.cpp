/*
 * Holds a test's desktop in one of two forms: an X server with an optional window manager, or a
 * compositor. Each constructor fills only its own members, and the accessors choose by whether
 * compositor_ is set.
 */
#include "desktop.h"

namespace support {

Desktop::Desktop(const ScreenOptions& screen, const std::optional<std::string>& windowManager)
    : server_(std::make_unique<XServer>(screen)) {
  if (windowManager) {
    windowManager_ = std::make_unique<WindowManager>(server_->Display(), *windowManager);
  }
}

Desktop::Desktop(const CompositorOptions& compositor)
    : compositor_(std::make_unique<Compositor>(compositor)) {}

Desktop::~Desktop() {
  // A window manager is a client of the server, so it has to end while the server still runs.
  windowManager_.reset();
  server_.reset();
  compositor_.reset();
}

const std::string& Desktop::Display() const {
  return compositor_ ? compositor_->Display() : server_->Display();
}

int Desktop::Width() const {
  if (!compositor_) return server_->Options().width;
  // The scale shrinks what X sees: an output 1280 wide at scale 2 gives 640. The division drops
  // any remainder.
  return compositor_->Options().width / compositor_->Options().scale;
}

int Desktop::Height() const {
  if (!compositor_) return server_->Options().height;
  return compositor_->Options().height / compositor_->Options().scale;
}

std::map<std::string, std::string> Desktop::ClientEnvironment() const {
  return compositor_ ? compositor_->ClientEnvironment() : std::map<std::string, std::string>{};
}

void Desktop::ReplaceWindowManager(const std::optional<std::string>& name) {
  // The old manager must be gone first, since X lets only one client at a time redirect the root's
  // windows.
  windowManager_.reset();
  if (name) windowManager_ = std::make_unique<WindowManager>(server_->Display(), *name);
}

std::string Desktop::Health() {
  if (compositor_) return compositor_->State();
  server_->process().Running();
  std::string health = "Xvfb " + server_->process().Describe();
  if (windowManager_) health += "; " + windowManager_->State();
  return health;
}

}  // namespace support
