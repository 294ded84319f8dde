#pragma once

#include <windows.h>

#include "components/edit.h"
#include "components/toolkit.h"
#include "platform/win32/graphic_control.h"

class FormWindow;

// A single-line EDIT control of the system's, which keeps its text whether or not it is shown.
class EditField final : public EditView, public ChildControl {
 public:
  EditField(const TEdit::Design& design, FormWindow& form);
  ~EditField() override;
  EditField(const EditField&) = delete;
  EditField& operator=(const EditField&) = delete;

  void Repaint() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void Command(WORD) override {}

  HWND Handle() const { return hwnd_; }

 private:
  FormWindow& form_;
  HWND hwnd_;
};
