/*
 * Ties a program's forms to the platform services they run on, from start-up to teardown.
 * Initialize opens the display, each form is then constructed and adopted, and Run shows the first
 * one and hands control to the toolkit's loop. A failure in either of the first two steps sets
 * failed_, after which Run returns 1 without showing a form.
 */
#include "components/application.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "components/exceptions.h"
#include "components/form.h"
#include "components/toolkit.h"
#include "rules/error_text.h"
#include "rules/title.h"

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

// Initialisers depend on member order: services_ refers into the object backend_ owns, and title_
// is derived from executable_.
TApplication::TApplication(const char* argv0, std::unique_ptr<Backend> backend)
    : TComponent(nullptr),
      backend_(std::move(backend)),
      services_(backend_->Get()),
      executable_(services_.Image.ExecutablePath(argv0 != nullptr ? argv0 : "")),
      title_(TitleFromExecutable(executable_)) {}

TApplication::TApplication(const char* argv0, Services services)
    : TComponent(nullptr),
      services_(services),
      executable_(services_.Image.ExecutablePath(argv0 != nullptr ? argv0 : "")),
      title_(TitleFromExecutable(executable_)) {}

TApplication::~TApplication() {
  // Forms go first, newest first: their timers disarm while the timer service still exists.
  while (!forms_.empty()) {
    // Clears the program's variable while the form still exists, so it never dangles.
    forms_.back().forgetReference();
    forms_.pop_back();
  }
}

void TApplication::Initialize() {
  if (!services_.Widgets.Open(title_)) {
    failed_ = true;
    return;
  }
  displayOpen_ = true;
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forgetReference) {
  TForm& created = *form;
  // Stored before AfterConstruction, so MainForm() already finds the first form while that call
  // runs.
  forms_.push_back({std::move(form), std::move(forgetReference)});
  created.AfterConstruction();
}

int TApplication::Run() {
  if (failed_) return 1;
  if (MainForm() == nullptr) return 0;
  ShowMainForm();
  services_.Widgets.Run();
  return 0;
}

void TApplication::ShowMainForm() {
  TForm* main = MainForm();
  if (main == nullptr) return;
  main->View().ShowAsMain(title_);
}

void TApplication::Terminate() {
  services_.Widgets.CloseAll();
}

void TApplication::HandleException(const std::exception& e) {
  services_.Boxes.ShowError(title_, WithFullStop(e.what()));
}

void TApplication::ReportStartupError(const std::exception& e) {
  failed_ = true;
  const void* address = nullptr;
  if (const auto* ours = dynamic_cast<const Exception*>(&e)) address = ours->RaiseAddress();
  CodeLocation where{.module = FileNameOf(executable_)};
  // The executable's file name stands when there is no raise address or Locate cannot place it.
  if (address != nullptr) where = services_.Image.Locate(address).value_or(where);
  const std::string text = StartupErrorText(ClassNameOf(e), where.module, where.offset, e.what());
  services_.Boxes.ShowErrorAndWait("Application Error", text);
}
