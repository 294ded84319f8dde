#include "platform/fltk_x11/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "components/form.h"
#include "platform/fltk_x11/font.h"

namespace {

// The desktop's default font, which is also a form's until its design names another.
constexpr TFont kBoxFont{};
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 440;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;

// The text exactly as given: FLTK labels would read '@' as a symbol and '&' as a shortcut mark,
// and FLTK's boxed fl_draw stops at a line that starts with '@' even with symbols off. So the text
// is broken into lines here and each is drawn with the plain fl_draw, which interprets nothing.
class PlainText : public Fl_Widget {
 public:
  PlainText(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}

  static void Measure(const std::string& text, int& w, int& h) {
    fl_font(FaceOf(kBoxFont), kBoxFont.Pixels());
    const std::vector<std::string> lines = Lines(text);
    w = 0;
    for (const auto& line : lines) {
      w = std::max(w, static_cast<int>(std::ceil(fl_width(line.c_str()))));
    }
    h = static_cast<int>(lines.size()) * fl_height();
  }

  void draw() override {
    fl_font(FaceOf(kBoxFont), kBoxFont.Pixels());
    fl_color(FL_FOREGROUND_COLOR);
    int baseline = y() + fl_height() - fl_descent();
    for (const auto& line : Lines(text_)) {
      fl_draw(line.c_str(), static_cast<int>(line.size()), x(), baseline);
      baseline += fl_height();
    }
  }

 private:
  // Breaks at the text's own line breaks, then between words, and inside a word only when the
  // word alone is wider than a line: a long file name must not widen the box past the screen.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      std::string rest = text.substr(start, end == std::string::npos ? end : end - start);
      while (fl_width(rest.c_str()) > kMaxTextWidth) {
        std::size_t fit = 0;
        for (;;) {
          const int len = std::max(1, fl_utf8len1(rest[fit]));
          const std::size_t next = std::min(rest.size(), fit + static_cast<std::size_t>(len));
          if (fit > 0 && fl_width(rest.c_str(), static_cast<int>(next)) > kMaxTextWidth) break;
          fit = next;
        }
        const std::size_t space = rest.rfind(' ', fit);
        if (space != std::string::npos && space > 0) {
          lines.push_back(rest.substr(0, space));
          rest.erase(0, space + 1);
        } else {
          lines.push_back(rest.substr(0, fit));
          rest.erase(0, fit);
        }
      }
      lines.push_back(rest);
      if (end == std::string::npos) return lines;
      start = end + 1;
    }
  }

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

// OK, Enter, Esc and the window manager's close button all close the box the same way: through
// the window's callback, which is what the caller passes as close.
Fl_Double_Window* BuildBox(const std::string& caption, const std::string& text,
                           Fl_Callback* close) {
  int textW = 0;
  int textH = 0;
  PlainText::Measure(text, textW, textH);
  textH = std::max(textH, kIconSize);
  const int w = std::max(kMargin + kIconSize + kMargin + textW + kMargin, kButtonW + 2 * kMargin);
  const int h = kMargin + textH + kMargin + kButtonH + kMargin;

  auto* box = new Fl_Double_Window(w, h);
  box->copy_label(caption.c_str());
  new StopIcon(kMargin, kMargin);
  new PlainText(2 * kMargin + kIconSize, kMargin, textW, textH, text);
  auto* ok = new Fl_Button((w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH, "OK");
  ok->labelfont(FaceOf(kBoxFont));
  ok->labelsize(kBoxFont.Pixels());
  ok->shortcut(FL_Enter);
  ok->callback([](Fl_Widget* b, void*) { b->window()->do_callback(); });
  box->end();
  box->set_modal();
  box->callback(close);
  return box;
}

void HideWhenClosed(Fl_Widget* box, void*) {
  box->hide();
}

void DeleteWhenClosed(Fl_Widget* box, void*) {
  box->hide();
  Fl::delete_widget(box);
}

// Without a display the report still reaches the user, on stderr.
bool PrintedWithoutDisplay(const std::string& caption, const std::string& text) {
  if (fl_display != nullptr) return false;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return true;
}

}  // namespace

void FltkMessageBoxes::ShowError(const std::string& caption, const std::string& text) {
  if (PrintedWithoutDisplay(caption, text)) return;
  BuildBox(caption, text, &DeleteWhenClosed)->show();
}

void FltkMessageBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  if (PrintedWithoutDisplay(caption, text)) return;
  Fl_Double_Window* box = BuildBox(caption, text, &HideWhenClosed);
  box->show();
  while (box->shown()) Fl::wait();
  delete box;
}
