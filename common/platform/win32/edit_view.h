#pragma once

#include <windows.h>

#include "components/edit.h"
#include "components/toolkit.h"
#include "platform/win32/child_window.h"

// A single-line EDIT control of the system's, which keeps its text whether or not it is shown.
class EditField final : public EditView, public ChildWindow {
 public:
  EditField(const TEdit::Design& design, FormWindow& form);

  void Repaint() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
};
