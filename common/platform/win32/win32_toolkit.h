#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "components/toolkit.h"

class ApplicationWindow;

// Plain Win32: forms are top-level windows owned by the application window, the button and the
// fields are the system's controls, the lamp is painted with GDI, and Run is our message loop,
// where the timers' ticks arrive as posted messages with the rest of the thread's.
class Win32Toolkit final : public Toolkit {
 public:
  Win32Toolkit();
  ~Win32Toolkit() override;

  // Windows always has a desktop: this only names the application.
  bool Open(const std::string& title) override;
  void Run() override;
  void CloseAll() override;

  std::unique_ptr<FormView> CreateForm(TForm& form) override;
  std::unique_ptr<ControlView> CreateShape(TShape& shape, const TShape::Design& design) override;
  std::unique_ptr<ControlView> CreateButton(TBitBtn& button,
                                            const TBitBtn::Design& design) override;
  std::unique_ptr<EditView> CreateEdit(TEdit& edit, const TEdit::Design& design) override;

 private:
  ApplicationWindow& Application();

  std::string title_;
  std::unique_ptr<ApplicationWindow> application_;
  bool closed_ = false;
};
