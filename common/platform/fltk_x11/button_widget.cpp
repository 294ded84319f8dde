/*
 * Draws a push button and turns mouse, Space and Enter into the TBitBtn's Click. The mouse goes
 * through Fl_Button and its callback, while the two keys are taken in handle before Fl_Button sees
 * them. spaceHeld_ ties a Space release to its press, and value() carries the pressed look to
 * draw.
 */
#include "platform/fltk_x11/button_widget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "platform/fltk_x11/fl_colors.h"
#include "platform/fltk_x11/font.h"

namespace {

// The classic scheme's bevel shades.
const Fl_Color kHighlight = FL_WHITE;
const Fl_Color kLight = fl_rgb_color(0xDF, 0xDF, 0xDF);
const Fl_Color kShadow = fl_rgb_color(0x80, 0x80, 0x80);
const Fl_Color kDarkShadow = FL_BLACK;

// The bottom-right colour owns the two shared corners: with x 0 and w 10 the top line covers 0 to
// 8 and the right edge stands at 9, full height.
void Bevel(int x, int y, int w, int h, Fl_Color topLeft, Fl_Color bottomRight) {
  fl_color(topLeft);
  fl_xyline(x, y, x + w - 2);
  fl_yxline(x, y, y + h - 2);
  fl_color(bottomRight);
  fl_xyline(x, y + h - 1, x + w - 1);
  fl_yxline(x + w - 1, y, y + h - 1);
}

bool PlainKey() {
  return (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT)) == 0;
}

}  // namespace

ButtonWidget::ButtonWidget(TBitBtn& button, const TBitBtn::Design& design, const TFont& font,
                           Accessibility& accessibility)
    : Fl_Button(design.Left, design.Top, design.Width, design.Height),
      button_(button),
      accessibility_(accessibility),
      caption_(design.Caption) {
  // FLTK keeps this pointer, not a copy, so the text lives in caption_.
  label(caption_.c_str());
  labelfont(FaceOf(font));
  labelsize(font.Pixels());
  labelcolor(ToFlColor(font.Color));
  callback([](Fl_Widget* w, void*) { static_cast<ButtonWidget*>(w)->button_.Click(); });
  when(FL_WHEN_RELEASE);
}

ButtonWidget::~ButtonWidget() {
  accessibility_.Remove(*this);
}

int ButtonWidget::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
      if (Fl::focus() != this) break;
      if (Fl::event_key() == ' ') {
        SpaceDown();
        return 1;
      }
      if ((Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) && PlainKey()) {
        button_.Click();
        return 1;
      }
      break;
    case FL_KEYUP:
      // A Space released after the focus was lost finds spaceHeld_ false and does not click.
      if (Fl::event_key() == ' ' && spaceHeld_) {
        SpaceUp();
        return 1;
      }
      break;
    case FL_UNFOCUS:
      CancelSpace();
      break;
    case FL_SHORTCUT:
      // FLTK offers unused keys around as shortcuts; a button with no mnemonic takes none.
      return 0;
    default:
      break;
  }
  return Fl_Button::handle(event);
}

void ButtonWidget::SpaceDown() {
  if (spaceHeld_) return;  // key repeat
  spaceHeld_ = true;
  value(1);
}

void ButtonWidget::SpaceUp() {
  // The press is ended before Click, so whatever the click runs finds the button up.
  CancelSpace();
  button_.Click();
}

// Losing the focus while Space is down takes the press back.
void ButtonWidget::CancelSpace() {
  if (!spaceHeld_) return;
  spaceHeld_ = false;
  value(0);
}

void ButtonWidget::draw() {
  const bool down = value() != 0;
  fl_rectf(x(), y(), w(), h(), FL_BACKGROUND_COLOR);
  if (down) {
    // Pressed: flat, a dark frame around a shadow frame.
    fl_rect(x(), y(), w(), h(), kDarkShadow);
    fl_rect(x() + 1, y() + 1, w() - 2, h() - 2, kShadow);
  } else {
    Bevel(x(), y(), w(), h(), kHighlight, kDarkShadow);
    Bevel(x() + 1, y() + 1, w() - 2, h() - 2, kLight, kShadow);
  }
  const int shift = down ? 1 : 0;
  fl_font(labelfont(), labelsize());
  fl_color(active_r() ? labelcolor() : FL_INACTIVE_COLOR);
  // The final 0 turns off FLTK's @ symbols, so an @ in a caption is drawn as itself.
  fl_draw(caption_.c_str(), x() + shift, y() + shift, w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  if (Fl::focus() == this && Fl::visible_focus()) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_line_style(FL_DOT);
    fl_rect(x() + 4, y() + 4, w() - 8, h() - 8);
    // The line style outlasts this call; without the reset, later drawing would come out dotted.
    fl_line_style(0);
  }
}
