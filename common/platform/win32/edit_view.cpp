#include "platform/win32/edit_view.h"

#include "platform/win32/form_window.h"
#include "platform/win32/wide.h"

EditField::EditField(const TEdit::Design& design, FormWindow& form) : form_(form) {
  const DWORD visible = design.Visible ? WS_VISIBLE : 0;
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Widen(design.Text).c_str(),
                          WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | visible, design.Left, design.Top,
                          design.Width, design.Height, form.Handle(), nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(static_cast<ChildControl*>(this)));
  form_.Add(hwnd_,
            {design.Left, design.Top, design.Left + design.Width, design.Top + design.Height});
}

EditField::~EditField() {
  form_.Remove(hwnd_);
  DestroyWindow(hwnd_);
}

void EditField::Repaint() {
  InvalidateRect(hwnd_, nullptr, TRUE);
}

std::string EditField::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void EditField::SetText(const std::string& text) {
  SetWindowTextW(hwnd_, Widen(text).c_str());
}
