#pragma once

#include "components/shape.h"
#include "components/toolkit.h"
#include "platform/win32/graphic_control.h"

class FormWindow;

// The lamp, drawn with GDI by its form: no window of its own, so outside the shape the form's
// background shows.
class LampView final : public ControlView, public GraphicControl {
 public:
  LampView(const TShape& shape, const TShape::Design& design, FormWindow& form);
  ~LampView() override;
  LampView(const LampView&) = delete;
  LampView& operator=(const LampView&) = delete;

  void Repaint() override;
  void Paint(HDC dc, const RECT& bounds) const override;
  // A graphic named "Lamp", its colour in words as its value.
  std::optional<ElementDescription> Describe() const override;

 private:
  const TShape& shape_;
  FormWindow& form_;
};
