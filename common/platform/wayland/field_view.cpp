#include "platform/wayland/field_view.h"

#include <stdexcept>

FieldView::FieldView(const TEdit::Design& design)
    : bounds_{design.Left, design.Top, design.Width, design.Height}, text_(design.Text) {
  // Shown fields are drawn by a later version of this backend; no form of ours has one.
  if (design.Visible) {
    throw std::logic_error("the Wayland backend does not show text fields yet");
  }
}
