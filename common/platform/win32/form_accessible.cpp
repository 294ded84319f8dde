#include "platform/win32/form_accessible.h"

namespace {

// The child windows a listener is told of, in the order the system keeps them (creation order,
// which is the tab order): those not hidden themselves. Their own style decides, not
// IsWindowVisible, which is false for all of them while the form is hidden or minimised, and so
// the child ids stay the same whatever the form's state.
std::vector<HWND> VisibleChildren(HWND form) {
  std::vector<HWND> children;
  if (form == nullptr) return children;
  for (HWND w = GetWindow(form, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE) != 0) children.push_back(w);
  }
  return children;
}

}  // namespace

FormAccessible::FormAccessible(HWND hwnd, IAccessible* standard, Elements elements)
    : StandardAccessible(hwnd, standard), elements_(std::move(elements)) {}

LONG FormAccessible::ElementChildId(HWND form, std::size_t index) {
  return static_cast<LONG>(VisibleChildren(form).size() + index + 1);
}

void FormAccessible::Detach() {
  elements_ = nullptr;
  StandardAccessible::Detach();
}

FormAccessible::Child FormAccessible::Find(const VARIANT& child) const {
  const LONG id = ChildId(child);
  if (id <= 0 || !elements_) return {};
  const std::vector<HWND> windows = VisibleChildren(hwnd_);
  const auto index = static_cast<std::size_t>(id - 1);
  if (index < windows.size()) return {.window = windows[index]};
  const std::vector<PlacedElement> elements = elements_();
  if (index - windows.size() < elements.size()) {
    return {.element = elements[index - windows.size()]};
  }
  return {};
}

HRESULT FormAccessible::ElementText(const VARIANT& child, std::wstring ElementDescription::*text,
                                    BSTR* out) const {
  const Child found = Find(child);
  if (!found.element) return E_INVALIDARG;
  return Text((found.element->description.*text).c_str(), out);
}

HRESULT FormAccessible::get_accChildCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  if (!elements_) return CO_E_OBJNOTCONNECTED;
  *count = static_cast<LONG>(VisibleChildren(hwnd_).size() + elements_().size());
  return S_OK;
}

// A child window is an object of its own: its client area's, where the system (or the window, as
// Run does) says what it is. A painted element is a simple element: S_FALSE, and the form answers
// for it by its child id.
HRESULT FormAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  const Child found = Find(child);
  if (found.window != nullptr) {
    return AccessibleObjectFromWindow(found.window, OBJID_CLIENT, __uuidof(IDispatch),
                                      reinterpret_cast<void**>(object));
  }
  return found.element ? S_FALSE : E_INVALIDARG;
}

HRESULT FormAccessible::get_accName(VARIANT child, BSTR* name) {
  if (IsSelf(child)) return StandardAccessible::get_accName(child, name);
  return ElementText(child, &ElementDescription::name, name);
}

HRESULT FormAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (IsSelf(child)) return StandardAccessible::get_accValue(child, value);
  return ElementText(child, &ElementDescription::value, value);
}

// A reader that speaks descriptions rather than values hears the colour too.
HRESULT FormAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (IsSelf(child)) return StandardAccessible::get_accDescription(child, description);
  return ElementText(child, &ElementDescription::value, description);
}

HRESULT FormAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  if (IsSelf(child)) return StandardAccessible::get_accRole(child, role);
  const Child found = Find(child);
  if (!found.element) return E_INVALIDARG;
  role->vt = VT_I4;
  role->lVal = found.element->description.role;
  return S_OK;
}

HRESULT FormAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  if (IsSelf(child)) return StandardAccessible::get_accState(child, state);
  const Child found = Find(child);
  if (!found.element) return E_INVALIDARG;
  state->vt = VT_I4;
  state->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(hwnd_) ? 0 : STATE_SYSTEM_INVISIBLE);
  return S_OK;
}

HRESULT FormAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (IsSelf(child)) return StandardAccessible::get_accDefaultAction(child, action);
  if (action != nullptr) *action = nullptr;
  return Find(child).element ? S_FALSE : E_INVALIDARG;
}

HRESULT FormAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
  if (IsSelf(child)) return StandardAccessible::accLocation(left, top, width, height, child);
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  const Child found = Find(child);
  if (!found.element) return E_INVALIDARG;
  const RECT& r = found.element->onScreen;
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT FormAccessible::accDoDefaultAction(VARIANT child) {
  if (IsSelf(child)) return StandardAccessible::accDoDefaultAction(child);
  return Find(child).element ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

// The system's object knows the child windows, not the painted elements after them, so it would
// end a reader's next item at Run. The form answers for its whole row of children, in the order
// they are listed; the directions on screen (up, down, left, right) stay the system's.
HRESULT FormAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  const bool inRow = direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS ||
                     direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
  if (!inRow) return StandardAccessible::accNavigate(direction, start, end);
  VariantInit(end);
  LONG count = 0;
  if (const HRESULT counted = get_accChildCount(&count); FAILED(counted)) return counted;
  const bool fromSelf = IsSelf(start);
  const LONG from = ChildId(start);
  if (!fromSelf && (from < 1 || from > count)) return E_INVALIDARG;
  LONG to = 0;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
      if (!fromSelf) return E_INVALIDARG;
      to = 1;
      break;
    case NAVDIR_LASTCHILD:
      if (!fromSelf) return E_INVALIDARG;
      to = count;
      break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
      // The form's own siblings are its window's, which the system knows.
      if (fromSelf) return StandardAccessible::accNavigate(direction, start, end);
      to = direction == NAVDIR_NEXT ? from + 1 : from - 1;
      break;
    default:
      break;
  }
  if (to < 1 || to > count) return S_FALSE;
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = to;
  IDispatch* object = nullptr;
  if (get_accChild(child, &object) == S_OK && object != nullptr) {
    end->vt = VT_DISPATCH;
    end->pdispVal = object;
  } else {
    *end = child;
  }
  return S_OK;
}
