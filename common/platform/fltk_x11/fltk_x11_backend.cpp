// The FLTK/X11 backend as a whole.
#include "platform/fltk_x11/fltk_x11_backend.h"

#include "platform/fltk_x11/fltk_descriptor_watch.h"
#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/fltk_x11/message_box.h"
#include "platform/linux/clock_reading.h"
#include "platform/linux/linux_image.h"
#include "platform/linux/standard_streams.h"
#include "platform/linux/timerfd_service.h"

namespace {

// Members are built in the order they are declared and destroyed in reverse, so that order
// matters.
class FltkX11Backend final : public Backend {
 public:
  Services Get() override { return {timers_, boxes_, random_, toolkit_, image_}; }

 private:
  StandardStreams streams_;  // first: before anything opens a file
  FltkToolkit toolkit_;
  FltkDescriptorWatch loop_;
  // Takes loop_, so it is declared after it and is gone before it.
  TimerfdService timers_{loop_};
  FltkMessageBoxes boxes_;
  TRandom random_{MonotonicClockReading};
  LinuxImage image_;
};

}  // namespace

// The toolkit's constructor only registers its event handler; the display waits for Open.
std::unique_ptr<Backend> MakeFltkX11Backend() {
  return std::make_unique<FltkX11Backend>();
}
