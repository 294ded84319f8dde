#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wayland/button_view.h"
#include "platform/wayland/painted_control.h"
#include "platform/wayland/toplevel.h"

// An error box: a dialog over the program's newest window, captioned, with the stop sign, the
// text exactly as given (broken into lines that keep the box narrower than a screen) and OK, which
// has the focus. OK, Enter, Esc and the compositor's close all close it, once: closed is called,
// and the box's owner lets it go once that call has returned.
class MessageBox final : private PaintedControl {
 public:
  MessageBox(WaylandConnection& connection, std::vector<Toplevel*>& live, const std::string& appId,
             const std::string& caption, const std::string& text, std::function<void()> closed);
  ~MessageBox();
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

 private:
  // The sign and the text, painted as one.
  Rect Bounds() const override { return layout_.body; }
  void Paint(cairo_t* cr, bool focused) override;
  void Close();

  // Where everything stands in the box, which is as large as its text needs.
  struct Layout {
    int width, height;
    Rect body, text, ok;
  };
  static Layout LayoutFor(const std::string& text);

  std::string text_;
  std::function<void()> closed_;
  bool closing_ = false;
  Layout layout_;
  Toplevel window_;
  ButtonView ok_;  // after the window, which it paints in
};
