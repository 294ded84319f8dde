#include "platform/wayland/form_surface.h"

#include "rules/classic_frame.h"

FormSurface::FormSurface(TForm& form, WaylandConnection& connection, std::vector<Toplevel*>& live,
                         TimerService& repeat)
    : window_(connection, live, [&form] { form.Close(); }), repeat_(repeat) {}

// The client area takes the size that the designed figures give it on the classic desktop's
// frame: a compositor draws a frame of its own size, or none, around it.
void FormSurface::Apply(const TForm::Design& design) {
  const ClientSize client =
      ClientOnClassicFrame(design.Width, design.Height, design.ClientWidth, design.ClientHeight,
                           design.BorderStyle == bsSizeable);
  window_.SetLook({.caption = design.Caption,
                   .color = design.Color,
                   .width = client.w,
                   .height = client.h,
                   .fixed = design.BorderStyle != bsSizeable});
  if (design.AutoScroll && design.BorderStyle == bsSizeable) window_.Scrolls(repeat_);
}

// The layout is in logical pixels at 96 per inch, which the compositor scales for its outputs:
// nothing to fit here.
void FormSurface::Realize() {}

void FormSurface::ShowAsMain(const std::string& title) {
  window_.Show(title);
}
