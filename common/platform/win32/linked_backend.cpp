// The Win32 backend as a whole: what a program linked with this library runs on.
#include "components/backend.h"

#include "platform/win32/clock_reading.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/waitable_timer_service.h"
#include "platform/win32/win32_image.h"
#include "platform/win32/win32_toolkit.h"

namespace {

class Win32Backend final : public Backend {
 public:
  Services Get() override { return {timers_, boxes_, random_, toolkit_, image_}; }

 private:
  WaitableTimerService timers_;
  Win32Toolkit toolkit_;
  Win32MessageBoxes boxes_;
  TRandom random_{PerformanceCounterReading};
  Win32Image image_;
};

}  // namespace

std::unique_ptr<Backend> LinkedBackend() {
  return std::make_unique<Win32Backend>();
}
