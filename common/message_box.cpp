/*
 * Shows error text in a modal window sized to fit it, or prints it on stderr when no display is
 * open. BuildBox lays out the window for both public calls, which differ in who frees it:
 * ShowError rewires the callbacks so that the box deletes itself on closing, while
 * ShowErrorAndWait runs the event loop until the box is hidden and deletes it itself.
 */
#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>

#include "font.h"

namespace {

constexpr int kFontSize = 11;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 440;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;

// The text exactly as given: FLTK labels would read '@' as a symbol and '&' as a shortcut mark.
class PlainText : public Fl_Widget {
 public:
  PlainText(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}

  // Passing kMaxTextWidth in w makes fl_measure wrap there and return the width really used. Font,
  // size and the final 0, which turns symbols off, must match draw(), or the text would not fit
  // its box.
  static void Measure(const std::string& text, int& w, int& h) {
    fl_font(DesignFont(), kFontSize);
    w = kMaxTextWidth;
    h = 0;
    fl_measure(text.c_str(), w, h, 0);
  }

  void draw() override {
    fl_font(DesignFont(), kFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP,
            nullptr, 0);
  }

 private:
  std::string text_;
};

// The stop sign: a red disc with a white cross.
class StopIcon : public Fl_Widget {
 public:
  StopIcon(int x, int y) : Fl_Widget(x, y, kIconSize, kIconSize) {}

  void draw() override {
    fl_color(fl_rgb_color(0x80, 0, 0));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(fl_rgb_color(0xFF, 0, 0));
    fl_pie(x() + 1, y() + 1, w() - 2, h() - 2, 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID, 4);
    fl_line(x() + 10, y() + 10, x() + 21, y() + 21);
    fl_line(x() + 21, y() + 10, x() + 10, y() + 21);
    fl_line_style(0);
  }
};

Fl_Double_Window* BuildBox(const std::string& caption, const std::string& text) {
  int textW = 0;
  int textH = 0;
  PlainText::Measure(text, textW, textH);
  textH = std::max(textH, kIconSize);
  // A text measuring 200 by 14 gives 12+32+12+200+12 = 268 wide and, with its height raised to the
  // icon's 32, 12+32+12+23+12 = 91 high. The second operand keeps a very short text from making
  // the window narrower than the button and its margins, 99.
  const int w = std::max(kMargin + kIconSize + kMargin + textW + kMargin, kButtonW + 2 * kMargin);
  const int h = kMargin + textH + kMargin + kButtonH + kMargin;

  auto* box = new Fl_Double_Window(w, h);
  box->copy_label(caption.c_str());
  new StopIcon(kMargin, kMargin);
  new PlainText(2 * kMargin + kIconSize, kMargin, textW, textH, text);
  auto* ok = new Fl_Button((w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH, "OK");
  ok->labelfont(DesignFont());
  ok->labelsize(kFontSize);
  ok->shortcut(FL_Enter);
  ok->callback([](Fl_Widget* b, void*) { b->window()->hide(); });
  // Ends the group that the window's constructor opened; widgets created later would otherwise be
  // added to this box.
  box->end();
  box->set_modal();
  // Closing by the window manager or Esc is the same as OK.
  box->callback([](Fl_Widget* win, void*) { win->hide(); });
  return box;
}

void DeleteWhenHidden(Fl_Widget* box, void*) {
  box->hide();
  // Deletion is put off until FLTK's event loop, because this runs inside a callback of the box or
  // of its button.
  Fl::delete_widget(box);
}

}  // namespace

namespace {

// Without a display the report still reaches the user, on stderr.
bool PrintedWithoutDisplay(const std::string& caption, const std::string& text) {
  if (fl_display != nullptr) return false;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return true;
}

}  // namespace

void FltkMessageBoxes::ShowError(const std::string& caption, const std::string& text) {
  if (PrintedWithoutDisplay(caption, text)) return;
  Fl_Double_Window* box = BuildBox(caption, text);
  box->callback(&DeleteWhenHidden);
  // The OK button is the last child because BuildBox creates it last; a widget added after it
  // there would receive this callback instead.
  box->child(box->children() - 1)->callback([](Fl_Widget* ok, void*) {
    DeleteWhenHidden(ok->window(), nullptr);
  });
  box->show();
}

void FltkMessageBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  if (PrintedWithoutDisplay(caption, text)) return;
  Fl_Double_Window* box = BuildBox(caption, text);
  box->show();
  while (box->shown()) Fl::wait();
  delete box;
}
