// The Linux backend as a whole: what a program linked with this library runs on.
#include "components/backend.h"

#include "platform/fltk_x11/clock_reading.h"
#include "platform/fltk_x11/fltk_toolkit.h"
#include "platform/fltk_x11/linux_image.h"
#include "platform/fltk_x11/message_box.h"
#include "platform/fltk_x11/standard_streams.h"
#include "platform/fltk_x11/timerfd_service.h"

namespace {

class FltkX11Backend final : public Backend {
 public:
  Services Get() override { return {timers_, boxes_, random_, toolkit_, image_}; }

 private:
  StandardStreams streams_;  // first: before anything opens a file
  FltkToolkit toolkit_;
  TimerfdService timers_;
  FltkMessageBoxes boxes_;
  TRandom random_{MonotonicClockReading};
  LinuxImage image_;
};

}  // namespace

std::unique_ptr<Backend> LinkedBackend() {
  return std::make_unique<FltkX11Backend>();
}
