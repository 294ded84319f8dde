#include "platform/wayland/button_view.h"

#include "platform/wayland/classic_look.h"
#include "platform/wayland/toplevel.h"

ButtonView::ButtonView(std::function<void()> click, const Rect& bounds, const std::string& caption,
                       const TFont& font, Toplevel& window)
    : click_(std::move(click)), window_(window), bounds_(bounds), caption_(caption), font_(font) {
  window_.Add(*this);
}

ButtonView::~ButtonView() {
  window_.Remove(*this);
}

void ButtonView::Repaint() {
  window_.Invalidate(bounds_);
}

void ButtonView::Paint(cairo_t* cr, bool focused) {
  const Rect& r = bounds_;
  SetSourceColor(cr, clBtnFace);
  PixelRect(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  ButtonEdge(cr, r, shownPressed_);
  // Pressed, the caption moves down and right by a pixel, as if pushed in.
  const int shift = shownPressed_ ? 1 : 0;
  CentredText(cr, caption_, font_, {r.x + shift, r.y + shift, r.w, r.h});
  if (focused) FocusRectangle(cr, {r.x + 4, r.y + 4, r.w - 8, r.h - 8});
}

void ButtonView::PointerPressed(int, int) {
  pointerHeld_ = true;
  ShowPressed(true);
}

// Held, the button shows pressed only while the pointer is over it, and releasing it elsewhere
// presses nothing.
void ButtonView::PointerMoved(int, int, bool inside) {
  if (pointerHeld_) ShowPressed(inside || spaceHeld_);
}

void ButtonView::PointerReleased(bool inside) {
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  ShowPressed(spaceHeld_);
  if (inside) click_();
}

void ButtonView::KeyPressed(Key key, bool plain) {
  if (key == Key::kSpace) {
    spaceHeld_ = true;  // a repeat of a held key changes nothing
    ShowPressed(true);
  } else if (key == Key::kEnter && plain) {
    click_();
  }
}

void ButtonView::KeyReleased(Key key) {
  if (key != Key::kSpace || !spaceHeld_) return;
  spaceHeld_ = false;
  ShowPressed(pointerHeld_);
  click_();
}

void ButtonView::FocusLost() {
  spaceHeld_ = false;
  ShowPressed(pointerHeld_);
}

void ButtonView::ShowPressed(bool pressed) {
  if (pressed == shownPressed_) return;
  shownPressed_ = pressed;
  Repaint();
}
