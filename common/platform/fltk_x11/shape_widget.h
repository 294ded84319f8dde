#pragma once

#include <FL/Fl_Widget.H>

#include "components/shape.h"
#include "components/toolkit.h"

// A TShape on screen, painted in its brush's colour at every paint pass. It draws no background:
// outside the shape the form shows through.
class ShapeWidget final : public Fl_Widget, public ControlView {
 public:
  ShapeWidget(const TShape& shape, const TShape::Design& design);

  void Repaint() override { redraw(); }
  void draw() override;

 private:
  const TShape& shape_;
};
