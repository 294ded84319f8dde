#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The window that stands for the program as a whole. It never shows itself (it is sized 0 × 0),
// but it is what the task bar and the task switcher list, under the application's title and with
// the program's icon, and it owns the forms, so a form's caption is not listed.
//
// Minimising a form minimises the application, which hides its forms; restoring the application
// (from the task bar) shows them again. Whenever the application window itself is activated (its
// task bar button, the task switcher, a restore) it hands the activation on to the main form,
// which gives the focus back to the control that had it.
class ApplicationWindow {
 public:
  // Raises the layer's error when the system will not make the window.
  ApplicationWindow();
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetTitle(const std::string& title);

  // Lists the program on the task bar and shows its main form with the launcher's show command
  // (STARTUPINFO's). Started minimised, the application is minimised and the form waits until the
  // user restores it.
  void ShowMain(HWND form, int showCommand);
  void Minimise();

  // The forms it owns, oldest first.
  void Adopt(HWND form) { forms_.push_back(form); }
  void Forget(HWND form);
  const std::vector<HWND>& Forms() const { return forms_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Minimised();
  void Restored();
  void HandOverActivation();

  HWND hwnd_ = nullptr;
  HWND main_ = nullptr;
  std::vector<HWND> forms_;
  std::vector<HWND> hidden_;  // the forms that minimising hid, which restoring shows
};

// The program's icon, the MAINICON resource, at the given size; the system's application icon if
// the executable has none.
HICON ProgramIcon(int size);
