#pragma once

#include <functional>
#include <vector>

#include "platform/win32/graphic_control.h"
#include "platform/win32/standard_accessible.h"

// A painted element of the form's client area, where it lies on the screen now.
struct PlacedElement {
  ElementDescription description;
  RECT onScreen;
};

// The form's client area as MSAA tells it: the standard object of its window for the form itself
// (its caption, state, place and focus), and as its children the visible child windows (Run; the
// hidden fields are hidden, so they are not told) followed by what the form paints itself (the
// lamp) as simple elements with child ids of their own.
class FormAccessible final : public StandardAccessible {
 public:
  using Elements = std::function<std::vector<PlacedElement>()>;

  FormAccessible(HWND hwnd, IAccessible* standard, Elements elements);

  // The child id of the form's painted element at `index`, as events name it.
  static LONG ElementChildId(HWND form, std::size_t index);

  void Detach() override;

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;

 private:
  // What a child id names: a child window, a painted element, or neither.
  struct Child {
    HWND window = nullptr;
    std::optional<PlacedElement> element;
  };
  Child Find(const VARIANT& child) const;
  // One of the texts of the painted element `child` names; E_INVALIDARG when it names none.
  HRESULT ElementText(const VARIANT& child, std::wstring ElementDescription::*text,
                      BSTR* out) const;

  Elements elements_;
};
