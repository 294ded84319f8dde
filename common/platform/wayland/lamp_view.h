#pragma once

#include "components/shape.h"
#include "components/toolkit.h"
#include "platform/wayland/painted_control.h"

class Toplevel;

// A TShape painted in its brush's colour with a black one-pixel outline. It paints no background:
// outside the shape the form shows through. A new colour repaints the shape's rectangle only.
class LampView final : public ControlView, public PaintedControl {
 public:
  LampView(const TShape& shape, const TShape::Design& design, Toplevel& window);
  ~LampView() override;
  LampView(const LampView&) = delete;
  LampView& operator=(const LampView&) = delete;

  void Repaint() override;

  Rect Bounds() const override { return bounds_; }
  void Paint(cairo_t* cr, bool focused) override;

 private:
  const TShape& shape_;
  Toplevel& window_;
  Rect bounds_;
};
