#pragma once

#include <FL/Fl_Widget.H>

#include "components/shape.h"
#include "components/toolkit.h"
#include "platform/fltk_x11/accessibility/accessibility.h"

// A TShape on screen, painted in its brush's colour at every paint pass. It draws no background:
// outside the shape the form shows through. Each new colour is also told to screen readers.
class ShapeWidget final : public Fl_Widget, public ControlView {
 public:
  ShapeWidget(const TShape& shape, const TShape::Design& design, Accessibility& accessibility);
  ~ShapeWidget() override;
  ShapeWidget(const ShapeWidget&) = delete;
  ShapeWidget& operator=(const ShapeWidget&) = delete;

  // The shape asks for a repaint exactly when its colour has changed.
  void Repaint() override;
  void draw() override;

 private:
  const TShape& shape_;
  Accessibility& accessibility_;
};
