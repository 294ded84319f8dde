#pragma once

#include <string>

#include "components/control.h"

class EditView;

// A single-line text field in the form's font. Its text is kept whether or not it is shown.
class TEdit : public TControl {
 public:
  struct Design {
    int Left = 0, Top = 0, Width = 121, Height = 21;
    bool Visible = true;
    std::string Text;
  };

  TEdit(TComponent* Owner, const Design& design);

  std::string Text() const;
  void SetText(const std::string& text);

 private:
  EditView& field_;
};
