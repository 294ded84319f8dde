/*
 * Keeps a form's design and controls and forwards the design to the window's view; Apply must come
 * before AfterConstruction, which realizes the view and only then raises OnCreate.
 */
#include "components/form.h"

#include <vector>

#include "components/control.h"
#include "components/toolkit.h"

TForm::TForm(TComponent* Owner)
    : TComponent(Owner), view_(Application().Widgets().CreateForm(*this)) {}

TForm::~TForm() {
  // Newest first, and all of them before the window they show in.
  while (!controls_.empty()) delete controls_.back();
}

void TForm::Apply(const Design& design) {
  design_ = design;
  view_->Apply(design);
}

void TForm::AfterConstruction() {
  view_->Realize();
  Dispatch(design_.OnCreate, this);
}

void TForm::Close() {
  Application().Terminate();
}

void TForm::Insert(TControl& control) {
  controls_.push_back(&control);
}

void TForm::Remove(TControl& control) {
  // The destructor's loop ends only if each deleted control leaves the list.
  std::erase(controls_, &control);
}
