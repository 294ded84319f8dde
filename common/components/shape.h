#pragma once

#include <functional>

#include "components/control.h"
#include "rules/colors.h"

enum TShapeType { stRectangle, stCircle };

class TBrush {
 public:
  explicit TBrush(std::function<void()> changed) : changed_(std::move(changed)) {}

  TColor Color() const { return color_; }
  // A different colour asks for one repaint; the same colour asks for nothing.
  void SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    changed_();
  }

 private:
  TColor color_ = clWhite;
  std::function<void()> changed_;
};

// The lamp: a shape painted with a 1-pixel solid black outline and a solid fill. It has no
// background: outside the shape the form shows through.
class TShape : public TControl {
 public:
  struct Design {
    int Left = 0, Top = 0, Width = 65, Height = 65;
    TShapeType Shape = stRectangle;
    TColor BrushColor = clWhite;
  };

  TShape(TComponent* Owner, const Design& design);

  TShapeType Shape() const { return shape_; }
  TBrush Brush;

 private:
  TShapeType shape_;
};
