#include "components/control.h"

#include <stdexcept>

#include "components/form.h"
#include "components/toolkit.h"

namespace {

TForm& FormOf(TComponent* Owner) {
  auto* form = dynamic_cast<TForm*>(Owner);
  if (form == nullptr) throw std::logic_error("a control is owned by the form it shows on");
  return *form;
}

}  // namespace

TControl::TControl(TComponent* Owner) : TComponent(Owner), parent_(FormOf(Owner)) {
  parent_.Insert(*this);
}

// The view goes after this, and with it the control's widget leaves the form's window.
TControl::~TControl() {
  parent_.Remove(*this);
}
