#pragma once

#include <FL/Fl_Input.H>

#include <string>

#include "components/edit.h"
#include "components/toolkit.h"

// A TEdit on screen: FLTK's single-line input, which holds the text even while hidden.
class EditWidget final : public Fl_Input, public EditView {
 public:
  EditWidget(const TEdit::Design& design, const TFont& font);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void Repaint() override { redraw(); }
};
