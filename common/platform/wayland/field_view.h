#pragma once

#include <string>

#include "components/edit.h"
#include "components/toolkit.h"
#include "platform/wayland/painted_control.h"

// A TEdit's text, kept whether or not the field shows. Both programs' fields are hidden by design:
// a hidden field paints nothing and takes neither the focus nor the pointer.
class FieldView final : public EditView, public PaintedControl {
 public:
  explicit FieldView(const TEdit::Design& design);

  void Repaint() override {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

  Rect Bounds() const override { return bounds_; }
  bool Visible() const override { return false; }
  void Paint(cairo_t*, bool) override {}

 private:
  Rect bounds_;
  std::string text_;
};
