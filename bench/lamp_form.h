#pragma once

#include "components/form.h"
#include "components/shape.h"

// A small fixed window holding one lamp: the benchmarks' stand-in for a program's form, so that
// the loop serves a live X connection and a repaint as the programs' loop does.
class LampForm : public TForm {
 public:
  LampForm(TComponent* Owner, const char* caption) : TForm(Owner) {
    Apply({.Caption = caption,
           .Left = 0,
           .Top = 0,
           .ClientWidth = 200,
           .ClientHeight = 200,
           .BorderStyle = bsToolWindow});
    Lamp = new TShape(this, {.Left = 60,
                             .Top = 60,
                             .Width = 81,
                             .Height = 81,
                             .Shape = stCircle,
                             .BrushColor = clBlack});
  }

  TShape* Lamp;
};
