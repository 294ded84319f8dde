/*
 * Stands in for a working backend by failing at the first step: Open prints the stored reason on
 * stderr and returns false. One object serves as toolkit, timers and message boxes. What would
 * have to hand back a view or a timer throws, while Run, CloseAll and Disarm do nothing, so
 * calling them after the refusal is harmless.
 */
#include "platform/linux/refused_backend.h"

#include <cstdio>
#include <stdexcept>

#include "platform/linux/clock_reading.h"
#include "platform/linux/linux_image.h"

namespace {

// Nothing past Open is ever reached: the application makes no form once it has failed to open.
[[noreturn]] void Unreachable() {
  throw std::logic_error("a refused backend makes no windows, timers or boxes");
}

class RefusedToolkit final : public Toolkit, public TimerService, public MessageBoxes {
 public:
  explicit RefusedToolkit(std::string reason) : reason_(std::move(reason)) {}

  // The full stop is added here, so a reason comes without one: title "Lamp" and reason "no
  // display" print "Lamp: no display."
  bool Open(const std::string& title) override {
    std::fprintf(stderr, "%s: %s.\n", title.c_str(), reason_.c_str());
    return false;
  }
  void Run() override {}
  void CloseAll() override {}
  std::unique_ptr<FormView> CreateForm(TForm&) override { Unreachable(); }
  std::unique_ptr<ControlView> CreateShape(TShape&, const TShape::Design&) override {
    Unreachable();
  }
  std::unique_ptr<ControlView> CreateButton(TBitBtn&, const TBitBtn::Design&) override {
    Unreachable();
  }
  std::unique_ptr<EditView> CreateEdit(TEdit&, const TEdit::Design&) override { Unreachable(); }

  Id Arm(std::uint32_t, Tick) override { Unreachable(); }
  // Arm never returns an Id, so there is no timer to stop.
  void Disarm(Id) override {}

  void ShowError(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  // A line on stderr needs no answer from the user, so this returns at once.
  void ShowErrorAndWait(const std::string& caption, const std::string& text) override {
    ShowError(caption, text);
  }

 private:
  std::string reason_;
};

class RefusedBackend final : public Backend {
 public:
  explicit RefusedBackend(const std::string& reason) : toolkit_(reason) {}
  // toolkit_ fills three of the five places, once for each interface it implements.
  Services Get() override { return {toolkit_, toolkit_, random_, toolkit_, image_}; }

 private:
  RefusedToolkit toolkit_;
  TRandom random_{MonotonicClockReading};
  LinuxImage image_;
};

}  // namespace

std::unique_ptr<Backend> MakeRefusedBackend(const std::string& reason) {
  return std::make_unique<RefusedBackend>(reason);
}
