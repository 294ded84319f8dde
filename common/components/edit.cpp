#include "components/edit.h"

#include "platform/fltk_x11/font.h"

TEdit::TEdit(TComponent* Owner, const Design& design)
    : Fl_Input(design.Left, design.Top, design.Width, design.Height), TComponent(Owner) {
  box(FL_DOWN_BOX);
  textfont(DesignFont());
  textsize(11);
  SetText(design.Text);
  if (!design.Visible) hide();
}
