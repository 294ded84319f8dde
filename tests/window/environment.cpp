#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "display.h"
#include "x_server.h"

namespace {

// One X server for the whole test process, started before the first test.
class XvfbEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<support::XServer>();
    setenv("DISPLAY", server_->Display().c_str(), 1);
  }
  void TearDown() override {
    CloseDisplay();  // before the server goes, or Xlib would exit on the lost link
    server_.reset();
    unsetenv("DISPLAY");
  }

 private:
  std::unique_ptr<support::XServer> server_;
};

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace
