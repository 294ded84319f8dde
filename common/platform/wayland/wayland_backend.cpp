// The Wayland backend as a whole.
#include "platform/wayland/wayland_module.h"

#include "platform/linux/clock_reading.h"
#include "platform/linux/linux_image.h"
#include "platform/linux/timerfd_service.h"
#include "platform/wayland/event_loop.h"
#include "platform/wayland/wayland_boxes.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_toolkit.h"

namespace {

class WaylandBackend final : public Backend {
 public:
  explicit WaylandBackend(std::unique_ptr<WaylandConnection> connection)
      : connection_(std::move(connection)) {}

  Services Get() override { return {timers_, boxes_, random_, toolkit_, image_}; }

 private:
  // The members are built in this order and destroyed in reverse: the loop takes the connection's
  // display, the toolkit takes both, and the timers and boxes build on those. The toolkit's
  // destructor still calls the loop and the connection, so both must stay declared above it.
  std::unique_ptr<WaylandConnection> connection_;
  EventLoop loop_{connection_->Display()};
  WaylandToolkit toolkit_{*connection_, loop_};
  TimerfdService timers_{loop_};
  WaylandBoxes boxes_{toolkit_};
  TRandom random_{MonotonicClockReading};
  LinuxImage image_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Backend* QuorvelConnectWayland(
    std::string* failure) {
  std::unique_ptr<WaylandConnection> connection = WaylandConnection::Connect(*failure);
  if (!connection) return nullptr;
  // The caller owns the returned backend, and through it the connection.
  return new WaylandBackend(std::move(connection));
}
