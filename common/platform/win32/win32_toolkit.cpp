/*
 * Makes the Win32 views for the program's forms and controls, and starts and ends the message
 * loop. The first form brings the shared application window into being; a control's view is given
 * the window of its component's parent. CloseAll sets one flag for good, which ends a running loop
 * and keeps Run from starting another.
 */
#include "platform/win32/win32_toolkit.h"

#include "platform/win32/application_window.h"
#include "platform/win32/button_view.h"
#include "platform/win32/edit_view.h"
#include "platform/win32/form_window.h"
#include "platform/win32/lamp_view.h"
#include "platform/win32/message_loop.h"

Win32Toolkit::Win32Toolkit() = default;

// Defaulted here, where ApplicationWindow is complete: the header only declares it, and unique_ptr
// needs the whole type to delete it.
Win32Toolkit::~Win32Toolkit() = default;

// Made with the first form, so that a refusal is reported as the form's creation failing.
ApplicationWindow& Win32Toolkit::Application() {
  if (!application_) {
    application_ = std::make_unique<ApplicationWindow>();
    application_->SetTitle(title_);
  }
  return *application_;
}

bool Win32Toolkit::Open(const std::string& title) {
  title_ = title;
  // Before the first form there is no window to name; Application() gives it the stored title
  // later.
  if (application_) application_->SetTitle(title);
  return true;
}

void Win32Toolkit::Run() {
  if (closed_) return;
  RunMessageLoop([this] { return closed_; });
}

void Win32Toolkit::CloseAll() {
  if (closed_) return;
  closed_ = true;
  if (application_) {
    for (HWND form : application_->Forms()) ShowWindow(form, SW_HIDE);
  }
  // WM_QUIT goes to the calling thread's queue, so this must run on the loop's own thread.
  PostQuitMessage(0);
}

std::unique_ptr<FormView> Win32Toolkit::CreateForm(TForm& form) {
  return std::make_unique<FormWindow>(form, Application());
}

std::unique_ptr<ControlView> Win32Toolkit::CreateShape(TShape& shape,
                                                       const TShape::Design& design) {
  return std::make_unique<LampView>(shape, design, WindowOf(shape.Parent()));
}

std::unique_ptr<ControlView> Win32Toolkit::CreateButton(TBitBtn& button,
                                                        const TBitBtn::Design& design) {
  return std::make_unique<ButtonView>(button, design, WindowOf(button.Parent()));
}

std::unique_ptr<EditView> Win32Toolkit::CreateEdit(TEdit& edit, const TEdit::Design& design) {
  return std::make_unique<EditField>(design, WindowOf(edit.Parent()));
}
