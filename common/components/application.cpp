#include "components/application.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <dlfcn.h>

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "components/exceptions.h"
#include "components/form.h"
#include "platform/fltk_x11/icon.h"
#include "rules/error_text.h"

struct TApplication::RealServices {
  TimerfdService timers;
  FltkMessageBoxes boxes;
  TRandom random;
};

namespace {

std::string ClassNameOf(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const Exception*>(&e)) return ours->ClassName();
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(e).name();
  std::free(demangled);
  return name;
}

}  // namespace

TApplication::TApplication(const char* argv0)
    : TApplication(argv0, std::make_unique<RealServices>()) {}

TApplication::TApplication(const char* argv0, std::unique_ptr<RealServices> real)
    : TComponent(nullptr),
      executable_(argv0 != nullptr ? argv0 : ""),
      title_(TitleFromExecutable(executable_)),
      real_(std::move(real)),
      services_{real_->timers, real_->boxes, real_->random} {}

TApplication::TApplication(const char* argv0, Services services)
    : TComponent(nullptr),
      executable_(argv0 != nullptr ? argv0 : ""),
      title_(TitleFromExecutable(executable_)),
      services_(services) {}

TApplication::~TApplication() {
  // Forms go first, newest first: their timers disarm while the timer service still exists.
  while (!forms_.empty()) {
    forms_.back().forgetReference();
    forms_.pop_back();
  }
}

void TApplication::Initialize() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    if (name != nullptr && *name != '\0') {
      std::fprintf(stderr, "%s: cannot open the X display \"%s\"; a graphical session is needed.\n",
                   title_.c_str(), name);
    } else {
      std::fprintf(stderr,
                   "%s: cannot open the X display (DISPLAY is not set); a graphical "
                   "session is needed.\n",
                   title_.c_str());
    }
    failed_ = true;
    return;
  }
  // Held keys then repeat as presses alone, with no release in between: a held Space is one press
  // of a button, however the events are timed.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display, True, &detectable);
  fl_open_display(display);
  displayOpen_ = true;
  Fl::visible_focus(1);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forgetReference) {
  TForm& created = *form;
  forms_.push_back({std::move(form), std::move(forgetReference)});
  created.AfterConstruction();
}

int TApplication::Run() {
  if (failed_) return 1;
  if (MainForm() == nullptr) return 0;
  ShowMainForm();
  Fl::run();
  return 0;
}

void TApplication::ShowMainForm() {
  TForm* main = MainForm();
  if (main == nullptr) return;
  main->xclass(title_.c_str());
  main->iconlabel(title_.c_str());
  main->icon(&MainIcon());
  main->show();
}

void TApplication::Terminate() {
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

void TApplication::HandleException(const std::exception& e) {
  services_.Boxes.ShowError(title_, WithFullStop(e.what()));
}

void TApplication::ReportStartupError(const std::exception& e) {
  failed_ = true;
  const void* address = nullptr;
  if (const auto* ours = dynamic_cast<const Exception*>(&e)) address = ours->RaiseAddress();
  std::string module = executable_.substr(executable_.find_last_of('/') + 1);
  std::uintptr_t offset = 0;
  Dl_info info{};
  if (address != nullptr && dladdr(address, &info) != 0) {
    // The loader leaves the main program's name empty; only a shared library names itself.
    if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
      const std::string path = info.dli_fname;
      module = path.substr(path.find_last_of('/') + 1);
    }
    offset = reinterpret_cast<std::uintptr_t>(address) -
             reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  const std::string text = StartupErrorText(ClassNameOf(e), module, offset, e.what());
  services_.Boxes.ShowErrorAndWait("Application Error", text);
}
