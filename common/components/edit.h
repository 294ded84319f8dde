#pragma once

#include <FL/Fl_Input.H>

#include <string>

#include "components/component.h"

// A single-line text field. Its text is kept whether or not it is shown.
class TEdit : public Fl_Input, public TComponent {
 public:
  struct Design {
    int Left = 0, Top = 0, Width = 121, Height = 21;
    int TabOrder = 0;
    bool Visible = true;
    std::string Text;
  };

  TEdit(TComponent* Owner, const Design& design);

  std::string Text() const { return value(); }
  void SetText(const std::string& text) { value(text.c_str(), static_cast<int>(text.size())); }
};
