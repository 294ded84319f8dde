/*
 * Shows an error box whose size is worked out from its text before the window exists. The
 * constructor builds the layout, the window and the OK button in that order, since each needs the
 * one before, then shows the box. The button and the window's close both end in Close, which tells
 * the owner through closed_.
 */
#include "platform/wayland/message_box.h"

#include <algorithm>
#include <numbers>

#include "components/form.h"
#include "platform/wayland/classic_look.h"

namespace {

// The desktop's default font, which is also a form's until its design names another.
constexpr TFont kBoxFont{};
constexpr int kMargin = 12;
constexpr int kSignSize = 32;
constexpr int kMostTextWidth = 440;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;

// The stop sign: a red disc, darker at its rim, with a white cross.
void StopSign(cairo_t* cr, int x, int y) {
  const double radius = kSignSize / 2.0;
  cairo_arc(cr, x + radius, y + radius, radius, 0, 2 * std::numbers::pi);
  cairo_set_source_rgb(cr, 0x80 / 255.0, 0, 0);
  cairo_fill(cr);
  // One pixel smaller than the dark disc beneath, which leaves that one showing as the rim.
  cairo_arc(cr, x + radius, y + radius, radius - 1, 0, 2 * std::numbers::pi);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 4);
  // Both strokes run from 10.5 to 21.5, whose middle is 16, the centre of the 32-pixel sign.
  cairo_move_to(cr, x + 10.5, y + 10.5);
  cairo_line_to(cr, x + 21.5, y + 21.5);
  cairo_move_to(cr, x + 21.5, y + 10.5);
  cairo_line_to(cr, x + 10.5, y + 21.5);
  cairo_stroke(cr);
}

}  // namespace

// Text of 100 × 16 gives a body 32 high, the sign's height, and a box of 168 × 91: the text starts
// at x 56 and OK stands at (46, 56). For very short text the button and its margins set the width
// instead.
MessageBox::Layout MessageBox::LayoutFor(const std::string& text) {
  const Extent extent = TextExtent(text, kBoxFont, kMostTextWidth);
  const int bodyH = std::max(extent.h, kSignSize);
  const int w = std::max(3 * kMargin + kSignSize + extent.w, kButtonW + 2 * kMargin);
  const int h = kMargin + bodyH + kMargin + kButtonH + kMargin;
  return {.width = w,
          .height = h,
          .body = {kMargin, kMargin, kMargin + kSignSize + extent.w, bodyH},
          .text = {2 * kMargin + kSignSize, kMargin, extent.w, extent.h},
          .ok = {(w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH}};
}

MessageBox::MessageBox(WaylandConnection& connection, std::vector<Toplevel*>& live,
                       const std::string& appId, const std::string& caption,
                       const std::string& text, std::function<void()> closed)
    : text_(text),
      closed_(std::move(closed)),
      layout_(LayoutFor(text)),
      window_(connection, live, [this] { Close(); }),
      ok_([this] { Close(); }, layout_.ok, "OK", kBoxFont, window_) {
  window_.SetLook({.caption = caption, .width = layout_.width, .height = layout_.height});
  window_.Add(*this);
  window_.ShowAsBox(appId);
}

MessageBox::~MessageBox() {
  // The window holds a reference to this control, so it must be taken back while window_ still
  // exists.
  window_.Remove(*this);
}

void MessageBox::Paint(cairo_t* cr, bool) {
  StopSign(cr, layout_.body.x, layout_.body.y);
  TextBlock(cr, text_, kBoxFont, kMostTextWidth, layout_.text.x, layout_.text.y);
}

void MessageBox::Close() {
  // The flag is set before the call, so a second close arriving while closed_ runs, or before the
  // owner lets the box go, does nothing.
  if (closing_) return;
  closing_ = true;
  closed_();
}
