#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "components/form.h"
#include "components/toolkit.h"
#include "platform/win32/accessible_answer.h"
#include "platform/win32/client_scroller.h"
#include "platform/win32/form_accessible.h"
#include "platform/win32/graphic_control.h"
#include "platform/win32/handles.h"
#include "platform/win32/placed_controls.h"
#include "platform/win32/value_announcer.h"
#include "rules/scaling.h"

class ApplicationWindow;

// A form's top-level window, owned by the application window. Its controls are child windows
// (the button, the fields) and graphic controls it paints itself (the lamp). A sizeable form
// scrolls its client area when the user makes it smaller than the controls' extent. Its jobs are
// in files of their own, named beside the members below; the design and placement (Apply,
// Realize) in form_design.cpp.
class FormWindow final : public FormView {
 public:
  FormWindow(TForm& form, ApplicationWindow& application);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void Apply(const TForm::Design& design) override;
  void Realize() override;
  void ShowAsMain(const std::string& title) override;

  HWND Handle() const { return hwnd_; }
  // The form's font, which its child controls write in.
  HFONT Font() const { return font_.get(); }
  // The pixels per inch the layout is scaled for now.
  int PixelsPerInch() const { return pixelsPerInch_; }

  // A control placed at its designed rectangle in the client area. A graphic control is painted
  // by the form; a child window is moved by it.
  void Add(HWND child, const RECT& designed);
  void Add(GraphicControl& graphic, const RECT& designed);
  void Remove(const void* control);
  // The graphic control's rectangle is painted again at the next paint pass.
  void Invalidate(const GraphicControl& graphic);
  // The graphic control's description changed: assistive technology is told, paced.
  void Announce(const GraphicControl& graphic);

 private:
  // form_window.cpp: the messages, handed to the jobs below.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  // form_scale.cpp: the font and the layout at the monitor's pixels per inch.
  LayoutScale ScaleTo(int pixelsPerInch);
  void SetFont(UniqueFont font);
  void OnDpiChanged(int pixelsPerInch, const RECT& suggested);
  // form_paint.cpp
  void Paint();
  void PaintArea(HDC dc, const RECT& area) const;
  // form_scrolling.cpp
  void UpdateScrollBars();
  void Scrolled();
  RECT OnScreen(const RECT& r) const;
  // form_focus.cpp
  bool OnActivate(WPARAM wp);
  void FocusFirstControl();
  // form_accessibility.cpp
  std::vector<PlacedElement> AccessibleElements() const;
  bool Scrolls() const { return design_.BorderStyle == bsSizeable && design_.AutoScroll; }

  TForm& form_;
  ApplicationWindow& application_;
  TForm::Design design_;
  HWND hwnd_ = nullptr;
  UniqueFont font_;
  int designedTextHeight_ = 0;  // of "0" in the designed font
  int pixelsPerInch_ = 96;
  HWND focus_ = nullptr;  // the control that had the focus when the form was last deactivated
  PlacedControls placed_;
  ClientScroller scroller_{[this] { Scrolled(); }};
  std::optional<ValueAnnouncer> announcer_;  // from the window's creation on
  AccessibleAnswer accessible_{[this](HWND hwnd, IAccessible* standard) {
    return new FormAccessible(hwnd, standard, [this] { return AccessibleElements(); });
  }};
};

// The window of a form made by this backend.
FormWindow& WindowOf(const TForm& form);
