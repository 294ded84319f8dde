/*
 * The text lives in the toolkit's view, which the base class owns and field_ only refers to.
 */
#include "components/edit.h"

#include "components/toolkit.h"

TEdit::TEdit(TComponent* Owner, const Design& design)
    : TControl(Owner), field_(SetView(Application().Widgets().CreateEdit(*this, design))) {}

std::string TEdit::Text() const {
  return field_.Text();
}

void TEdit::SetText(const std::string& text) {
  field_.SetText(text);
}
