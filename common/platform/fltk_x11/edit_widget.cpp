/*
 * Sets up an FLTK input from an edit's design, then passes its text in and out.
 */
#include "platform/fltk_x11/edit_widget.h"

#include "platform/fltk_x11/fl_colors.h"
#include "platform/fltk_x11/font.h"

EditWidget::EditWidget(const TEdit::Design& design, const TFont& font)
    : Fl_Input(design.Left, design.Top, design.Width, design.Height) {
  box(FL_DOWN_BOX);
  textfont(FaceOf(font));
  textsize(font.Pixels());
  textcolor(ToFlColor(font.Color));
  SetText(design.Text);
  if (!design.Visible) hide();
}

std::string EditWidget::Text() const {
  return value();
}

void EditWidget::SetText(const std::string& text) {
  // FLTK copies the text, so the caller's string need not outlive the call.
  value(text.c_str(), static_cast<int>(text.size()));
}
