/*
 * Joins the program's forms and controls to the Wayland windows and the event loop. The
 * constructor hooks painting, output changes and libdecor's descriptor into the loop and the
 * connection, and the destructor unhooks them. The list of live windows is shared with the seat
 * and the forms: input, painting and scale changes all go through it.
 */
#include "platform/wayland/wayland_toolkit.h"

#include "platform/wayland/button_view.h"
#include "platform/wayland/field_view.h"
#include "platform/wayland/form_surface.h"
#include "platform/wayland/lamp_view.h"

namespace {

// The cast is unchecked: the control's parent must already have its view, and that view must be
// one CreateForm made.
Toplevel& WindowOf(const TControl& control) {
  return static_cast<FormSurface&>(control.Parent().View()).Window();
}

}  // namespace

WaylandToolkit::WaylandToolkit(WaylandConnection& connection, EventLoop& loop)
    : connection_(connection), loop_(loop), repeat_(loop) {
  loop_.BeforeSleep([this] {
    // A copy: painting runs no program code, but stays safe should a window go meanwhile.
    const std::vector<Toplevel*> windows = windows_;
    for (Toplevel* window : windows) window->PaintIfDue();
  });
  connection_.OnOutputsChanged([this] {
    for (Toplevel* window : windows_) window->OutputsChanged();
  });
  if (ClientFrames* frames = connection_.Frames()) {
    loop_.Add(frames->Descriptor(), &ClientFrames::OnReadable, frames);
  }
}

WaylandToolkit::~WaylandToolkit() {
  // The loop and the connection are only referenced and live on after the toolkit, so hooks that
  // capture this must not stay behind.
  if (ClientFrames* frames = connection_.Frames()) loop_.Remove(frames->Descriptor());
  connection_.OnOutputsChanged(nullptr);
  loop_.BeforeSleep(nullptr);
}

bool WaylandToolkit::Open(const std::string& title) {
  title_ = title;
  loop_.SetTitle(title);
  // Without a seat the program still opens, showing its windows but hearing no pointer or
  // keyboard.
  if (wl_seat* seat = connection_.BindSeat()) {
    seat_ = std::make_unique<Seat>(seat, connection_.Compositor(), connection_.Shm(), windows_);
  }
  return true;
}

void WaylandToolkit::Run() {
  loop_.Run();
}

void WaylandToolkit::CloseAll() {
  loop_.Quit();
}

std::unique_ptr<FormView> WaylandToolkit::CreateForm(TForm& form) {
  return std::make_unique<FormSurface>(form, connection_, windows_, repeat_);
}

std::unique_ptr<ControlView> WaylandToolkit::CreateShape(TShape& shape,
                                                         const TShape::Design& design) {
  return std::make_unique<LampView>(shape, design, WindowOf(shape));
}

std::unique_ptr<ControlView> WaylandToolkit::CreateButton(TBitBtn& button,
                                                          const TBitBtn::Design& design) {
  // The handler holds the button by reference, so the button must outlive any click on this view.
  return std::make_unique<ButtonView>([&button] { button.Click(); },
                                      Rect{design.Left, design.Top, design.Width, design.Height},
                                      design.Caption, button.Parent().Font(), WindowOf(button));
}

std::unique_ptr<EditView> WaylandToolkit::CreateEdit(TEdit&, const TEdit::Design& design) {
  return std::make_unique<FieldView>(design);
}
