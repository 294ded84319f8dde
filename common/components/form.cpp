#include "components/form.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Scroll.H>

#include <cmath>

#include "components/application.h"
#include "platform/fltk_x11/font.h"
#include "platform/fltk_x11/x11_window.h"
#include "rules/scaling.h"

namespace {

// The classic desktop's scroll bar breadth at 96 pixels per inch.
constexpr int kScrollBarSize = 17;

bool IsScrollBar(const Fl_Scroll& scroll, const Fl_Widget* w) {
  return w == &scroll.scrollbar || w == &scroll.hscrollbar;
}

}  // namespace

TForm::TForm(TComponent* Owner) : Fl_Double_Window(1, 1), TComponent(Owner) {
  // Components created by the derived constructor land in the scrolling client area.
  client_ = new Fl_Scroll(0, 0, 1, 1);
  client_->box(FL_FLAT_BOX);
  client_->scrollbar_size(kScrollBarSize);
  callback(&TForm::OnClose);
  // Once for the form's whole life, however often it is shown. FLTK 1.3 keeps the newest
  // registration first and removes the first one of this function whatever its data, so removal
  // takes this form's own registration as long as forms go newest first, as the application
  // destroys them.
  Fl::add_system_handler(&TForm::OnSystemEvent, this);
}

TForm::~TForm() {
  Fl::remove_system_handler(&TForm::OnSystemEvent);
}

void TForm::Apply(const Design& design) {
  design_ = design;
  copy_label(design.Caption.c_str());
  color(ToFlColor(design.Color));
  client_->color(ToFlColor(design.Color));
  const int w = design.ClientWidth != 0 ? design.ClientWidth : design.Width;
  const int h = design.ClientHeight != 0 ? design.ClientHeight : design.Height;
  Fl_Double_Window::resize(design.Left, design.Top, w, h);
  client_->resize(0, 0, w, h);
  client_->type(design.AutoScroll && design.BorderStyle == bsSizeable ? Fl_Scroll::BOTH : 0);
}

void TForm::AfterConstruction() {
  client_->end();
  end();
  ScaleToScreen();
  Dispatch(design_.OnCreate, this);
}

void TForm::ScaleToScreen() {
  if (!Application().DisplayOpen()) return;
  float hdpi = 0;
  float vdpi = 0;
  Fl::screen_dpi(hdpi, vdpi);
  const int ppi = static_cast<int>(std::lround(vdpi));
  const int designedPixels = -design_.Font.Height;
  if (ppi <= 0 || ppi == design_.PixelsPerInch) return;
  const int pixels = FontPixelsFor(designedPixels, ppi);
  if (pixels == designedPixels) return;

  fontPixels_ = pixels;
  // Our face's height at the designed size stands for the designed text height: the layout was
  // drawn for that font, and only a change of it should move anything.
  const LayoutScale scale =
      ScaleFor(TextHeight(DesignFont(), pixels), TextHeight(DesignFont(), designedPixels));
  for (int i = 0; i < client_->children(); ++i) {
    Fl_Widget* child = client_->child(i);
    if (IsScrollBar(*client_, child)) continue;
    child->labelsize(pixels);
    if (auto* input = dynamic_cast<Fl_Input_*>(child)) input->textsize(pixels);
    if (scale.Identity()) continue;
    const int left = scale.Apply(child->x());
    const int top = scale.Apply(child->y());
    const int right = scale.Apply(child->x() + child->w());
    const int bottom = scale.Apply(child->y() + child->h());
    child->resize(left, top, right - left, bottom - top);
  }
  if (!scale.Identity() && design_.ClientWidth != 0) {
    const int w = scale.Apply(design_.ClientWidth);
    const int h = scale.Apply(design_.ClientHeight);
    Fl_Double_Window::resize(x(), y(), w, h);
    client_->resize(0, 0, w, h);
  }
}

void TForm::show() {
  if (shown()) {
    Fl_Double_Window::show();
    return;
  }
  if (design_.BorderStyle == bsSizeable) {
    resizable(client_);
    size_range(1, 1);
  } else {
    resizable(nullptr);
    size_range(w(), h(), w(), h());
  }
  if (design_.Position == poDesktopCenter) {
    int desktopW = 0;
    int desktopH = 0;
    DesktopSize(desktopW, desktopH);
    const Rect r = ClientCentred(desktopW, desktopH, w(), h(), {});
    position(r.x, r.y);
  } else {
    position(design_.Left, design_.Top);
  }
  Fl_Double_Window::show();
  if (design_.BorderStyle == bsToolWindow) HintToolWindow(*this);
  // Without a window manager no frame is ever published, and the client area is the window.
  WatchProperties(*this);
}

int TForm::OnSystemEvent(void* xevent, void* data) {
  auto* form = static_cast<TForm*>(data);
  if (!form->placed_ && IsFrameExtentsChange(*form, xevent)) {
    form->placed_ = true;
    form->PlaceInFrame();
  }
  return 0;  // FLTK still handles the event
}

// Only once the window manager has framed the window is the frame's size known; the designed
// outer size and the centring both depend on it.
void TForm::PlaceInFrame() {
  const FrameExtents frame = ReadFrameExtents(*this);
  Rect client{x(), y(), w(), h()};
  if (design_.Position == poDesktopCenter) {
    int desktopW = 0;
    int desktopH = 0;
    DesktopSize(desktopW, desktopH);
    client = ClientCentred(desktopW, desktopH, w(), h(), frame);
  } else if (design_.ClientWidth == 0) {
    client = ClientForOuter(design_.Left, design_.Top, design_.Width, design_.Height, frame);
  } else {
    client = {design_.Left + frame.left, design_.Top + frame.top, w(), h()};
  }
  if (design_.BorderStyle != bsSizeable) size_range(client.w, client.h, client.w, client.h);
  // FLTK asks for static gravity, so a request names the client area's own position.
  resize(client.x, client.y, client.w, client.h);
  // FLTK rewrites the window manager hints whenever the size limits change.
  if (design_.BorderStyle == bsToolWindow) HintToolWindow(*this);
}

void TForm::OnClose(Fl_Widget* window, void*) {
  // FLTK closes a window on Esc; a form does not.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<TForm*>(window)->Application().Terminate();
}
