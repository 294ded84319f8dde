#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/backend.h"
#include "components/component.h"
#include "components/form.h"

// Owns the forms, runs the event loop and reports errors. Its title is what the desktop shows for
// the program as a whole.
class TApplication final : public TComponent, public ApplicationRoot {
 public:
  // The title is taken from the running executable's file; argv0 stands in only where the system
  // cannot say which file that is. The program's main block names the backend here, so that the
  // linker takes it from the backend's library.
  explicit TApplication(const char* argv0) : TApplication(argv0, LinkedBackend()) {}
  // For tests: the services to run on, argv0 passed through their program image. Unit tests never
  // call Initialize, so no display is needed.
  TApplication(const char* argv0, Services services);
  ~TApplication() override;

  // Opens the display. Without one, says so on stderr and Run will return 1.
  void Initialize();

  // Constructs the form (designed values first, then its OnCreate) and, the first time, makes it
  // the main form. An error that escapes is reported in the start-up error box and Run returns 1.
  template <class F>
  void CreateForm(F*& reference) {
    if (failed_) return;
    try {
      auto form = std::make_unique<F>(this);
      reference = form.get();
      Adopt(std::move(form), [&reference] { reference = nullptr; });
    } catch (const std::exception& e) {
      reference = nullptr;
      ReportStartupError(e);
    }
  }

  // Shows the main form and runs the event loop until the main form is closed. 0 on a normal
  // end, 1 when start-up failed.
  int Run();

  // Shows the main form as the desktop should know it: listed under the title, with the program's
  // icon.
  void ShowMainForm();

  void Terminate() override;
  void HandleException(const std::exception& e) override;

  const std::string& Title() const { return title_; }
  TimerService& Timers() override { return services_.Timers; }
  TRandom& Random() override { return services_.Random; }
  Toolkit& Widgets() override { return services_.Widgets; }
  bool DisplayOpen() const { return displayOpen_; }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }

 private:
  TApplication(const char* argv0, std::unique_ptr<Backend> backend);

  ApplicationRoot* AsRoot() override { return this; }
  void Adopt(std::unique_ptr<TForm> form, std::function<void()> forgetReference);
  void ReportStartupError(const std::exception& e);

  std::unique_ptr<Backend> backend_;
  Services services_;
  std::string executable_;
  std::string title_;
  bool displayOpen_ = false;
  bool failed_ = false;
  struct OwnedForm {
    std::unique_ptr<TForm> form;
    std::function<void()> forgetReference;  // clears the program's variable when the form goes
  };
  std::vector<OwnedForm> forms_;  // the first is the main form
};
