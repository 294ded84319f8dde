/*
 * Stores the click handler, then has the toolkit make the button's view.
 */
#include "components/bitbtn.h"

#include "components/toolkit.h"

TBitBtn::TBitBtn(TComponent* Owner, const Design& design)
    : TControl(Owner), onClick_(design.OnClick) {
  SetView(Application().Widgets().CreateButton(*this, design));
}
