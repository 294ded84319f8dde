#include "platform/fltk_x11/form_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/x.H>

#include <chrono>
#include <cstdint>

#include "platform/fltk_x11/desktop.h"
#include "platform/fltk_x11/ewmh.h"
#include "platform/fltk_x11/fl_colors.h"
#include "platform/fltk_x11/font.h"
#include "platform/fltk_x11/frame_measure.h"
#include "platform/fltk_x11/frame_news.h"
#include "platform/fltk_x11/frame_request.h"
#include "platform/fltk_x11/icon.h"
#include "platform/fltk_x11/scroll_box.h"
#include "platform/fltk_x11/window_hints.h"
#include "platform/fltk_x11/x_errors.h"
#include "rules/scaling.h"
#include "rules/scrolling.h"

namespace {

// How long the program waits before it maps its form for the manager to say what frame it will put
// around it. An idle manager answers within milliseconds; a compositing one busy painting on a
// loaded machine (mutter, drawing in software on two busy cores) has been seen to take 400 ms. One
// that has not answered by then is treated as one that never answers, and the form is placed once
// its frame is published, as under a manager that starts late. The wait is the whole cost of the
// question where a manager lists it and never answers (fluxbox): kept short for that.
constexpr std::chrono::milliseconds kFrameAnswerBound{500};

// How long the manager says nothing of the window before the program takes what it last said as
// final. Traced under fluxbox on a loaded machine, the answers to one burst of requests came at
// most 134 ms apart; a longer pause is the end of them. Taken too early, the end costs one request
// more.
constexpr double kManagerQuietSeconds = 0.3;

// FLTK creates a window inside the monitor it is mostly on, with room for a frame it guesses (one
// pixel left, right and below, 20 above; Fl_X::make_xid). A window placed across two monitors, or
// one its monitor cannot hold, is created elsewhere; it is placed after its map instead.
bool FltkCreatesItAt(const Rect& client) {
  int sx = 0;
  int sy = 0;
  int sw = 0;
  int sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, client.x, client.y, client.w, client.h);
  return client.x - 1 >= sx && client.x + client.w + 1 <= sx + sw && client.y - 20 >= sy &&
         client.y + client.h + 1 <= sy + sh;
}

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

FormWindow::FormWindow(TForm& form, std::vector<FormWindow*>& live, Accessibility& accessibility)
    : Fl_Double_Window(1, 1), form_(form), live_(live), accessibility_(accessibility) {
  // The controls' widgets go into the scrolling client area, each as its control is created.
  client_ = new ScrollBox(kScrollBarBreadth);
  client_->box(FL_FLAT_BOX);
  client_->end();
  end();
  callback(&FormWindow::OnClose);
  live_.push_back(this);
  accessibility_.AddForm(*this);
}

FormWindow::~FormWindow() {
  Fl::remove_timeout(&FormWindow::OnPlacementDue, this);
  Fl::remove_timeout(&FormWindow::OnManagerQuiet, this);
  accessibility_.Remove(*this);
  std::erase(live_, this);
}

void FormWindow::Apply(const TForm::Design& design) {
  design_ = design;
  copy_label(design.Caption.c_str());
  color(ToFlColor(design.Color));
  client_->color(ToFlColor(design.Color));
  const DesignedSize size =
      DesignedSizeOf(design.Width, design.Height, design.ClientWidth, design.ClientHeight);
  Fl_Double_Window::resize(design.Left, design.Top, size.w, size.h);
  client_->resize(0, 0, size.w, size.h);
  client_->SetScrolls(design.AutoScroll && design.BorderStyle == bsSizeable);
}

void FormWindow::Realize() {
  ScaleToScreen();
  // Every control is in place now, and the scroll range is that of the visible ones.
  client_->Layout();
}

void FormWindow::ShowAsMain(const std::string& title) {
  xclass(title.c_str());
  iconlabel(title.c_str());
  SetMainIcons(*this);
  show();
}

void FormWindow::Add(Fl_Widget& control) {
  client_->Add(control);
}

void FormWindow::ScaleToScreen() {
  if (fl_display == nullptr) return;
  const int designedPixels = design_.Font.Pixels();
  const std::optional<int> pixels =
      ScreenFontPixels(designedPixels, design_.PixelsPerInch, DesktopPixelsPerInch());
  if (!pixels) return;

  // Our face's height at the designed size stands for the designed text height: the layout was
  // drawn for that font, and only a change of it should move anything.
  const Fl_Font face = FaceOf(design_.Font);
  const LayoutScale scale = ScaleFor(TextHeight(face, *pixels), TextHeight(face, designedPixels));
  for (int i = 0; i < client_->children(); ++i) {
    Fl_Widget* child = client_->child(i);
    if (client_->IsBar(child)) continue;
    child->labelsize(*pixels);
    if (auto* input = dynamic_cast<Fl_Input_*>(child)) input->textsize(*pixels);
    if (scale.Identity()) continue;
    const Rect r = scale.Apply(Rect{child->x(), child->y(), child->w(), child->h()});
    child->resize(r.x, r.y, r.w, r.h);
  }
  const DesignedSize size =
      DesignedSizeOf(design_.Width, design_.Height, design_.ClientWidth, design_.ClientHeight);
  if (!scale.Identity() && size.client) {
    const int w = scale.Apply(size.w);
    const int h = scale.Apply(size.h);
    Fl_Double_Window::resize(x(), y(), w, h);
    client_->resize(0, 0, w, h);
  }
}

void FormWindow::show() {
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
  const std::optional<FrameExtents> frame =
      AskFrameBeforeMap({.w = w(),
                         .h = h(),
                         .fixedSize = design_.BorderStyle != bsSizeable,
                         .toolWindow = design_.BorderStyle == bsToolWindow},
                        kFrameAnswerBound);
  if (frame && FltkCreatesItAt(ClientFor(*frame))) {
    // Mapped where it belongs: the manager frames it there, and it never moves after.
    const Rect client = ClientFor(*frame);
    if (design_.BorderStyle != bsSizeable) size_range(client.w, client.h, client.w, client.h);
    Fl_Double_Window::resize(client.x, client.y, client.w, client.h);
    placement_.PlacedBeforeMap(*frame, client);
  } else if (design_.Position == poDesktopCenter) {
    // The frame is not known yet; once it is, PlaceInFrame centres the window again.
    const Rect r = Centred({});
    position(r.x, r.y);
  } else {
    position(design_.Left, design_.Top);
  }
  frameSync_.Prepare();
  Fl_Double_Window::show();
  // The map request still waits in Xlib's buffer, as nothing since has waited for a reply: the
  // sync counter and the hints reach the server with it, and a manager reads them as it maps the
  // window, and frames it as a tool window from the start. So does the first picture, which the
  // server paints when the manager maps the window.
  frameSync_.Start(*this);
  if (design_.BorderStyle == bsToolWindow) HintToolWindow(*this);
  firstPicture_.Set(*this, [this] { draw(); });
  WatchProperties(*this);
}

void FormWindow::flush() {
  Fl_Double_Window::flush();
  firstPicture_.Drop(*this);
  frameSync_.Painted();
}

bool FormWindow::HandleXEvent(const void* xevent) {
  if (IsDestroyedBehindOurBack(*this, xevent)) EndForDestroyedWindow(label());
  if (frameSync_.Heard(*this, xevent)) return true;
  FollowFrame(xevent);
  return false;
}

// Only once the window manager has framed the window is the frame's size known; the designed
// outer size and the centring both depend on it. A manager that starts after the program, or one
// that reads the tool window's hints after it first framed the window, frames it again.
void FormWindow::FollowFrame(const void* xevent) {
  if (placement_.UserPlaced()) return;
  std::optional<FrameExtents> frame;
  std::optional<Rect> client;
  switch (FrameNewsIn(*this, xevent, drawing_)) {
    case FrameNews::kNone:
      return;
    case FrameNews::kExtents:
      // Read even while the manager that wrote them is still starting and has not yet finished
      // saying so on the root: a frame measured meanwhile is the one it is still building.
      frame = ReadFrameExtents(*this);
      break;
    case FrameNews::kReparented:
      // The first frame of a window placed before it was mapped is the one it was placed for.
      if (placement_.Reframed()) placedIn_ = TopLevelWindowOf(*this);
      drawnFrame_.Forget();
      drawing_.Stop();
      [[fallthrough]];
    case FrameNews::kGeometry:
      // A manager such as twm says nothing of its frame; once it has framed the window, the frame
      // can be measured. Without any manager the window is never reparented, and stays where it
      // was shown.
      if (!ManagerPublishesFrameExtents()) frame = MeasureFrame(*this, drawnFrame_, drawing_);
      client = StandsAt(*this);
      // Under load the window hears of its frame late. Where it stands now counts as a move only
      // while it is still in the frame it was placed in, not in another manager's hands already.
      if (TopLevelWindowOf(*this) != placedIn_) client.reset();
      break;
  }
  if (placement_.Follow(frame, client) && !InStateOfItsOwn(*this)) PlaceWhenDue();
  Fl::remove_timeout(&FormWindow::OnManagerQuiet, this);
  if (!placement_.UserPlaced()) {
    Fl::add_timeout(kManagerQuietSeconds, &FormWindow::OnManagerQuiet, this);
  }
}

void FormWindow::OnManagerQuiet(void* data) {
  auto* window = static_cast<FormWindow*>(data);
  if (!window->shown() || InStateOfItsOwn(*window)) return;
  // Only while it is still in the frame it was placed in: a new manager's frame places it anew.
  if (TopLevelWindowOf(*window) != window->placedIn_) return;
  const std::optional<Rect> client = StandsAt(*window);
  if (client && window->placement_.Settled(*client)) window->PlaceWhenDue();
}

// A manager that changes the frame without end gets a few placings a second, the latest frame
// last; the user's input is served in between.
void FormWindow::PlaceWhenDue() {
  const std::uint64_t now = NowMs();
  const std::uint64_t due = pace_.EarliestAt(now);
  if (due > now) {
    if (!placementDue_) {
      placementDue_ = true;
      Fl::add_timeout(static_cast<double>(due - now) / 1000.0, &FormWindow::OnPlacementDue, this);
    }
    return;
  }
  pace_.Placed(now);
  PlaceInFrame(*placement_.PlacedFor());
}

void FormWindow::OnPlacementDue(void* data) {
  auto* window = static_cast<FormWindow*>(data);
  window->placementDue_ = false;
  if (!window->shown() || window->placement_.UserPlaced() || !window->placement_.PlacedFor() ||
      InStateOfItsOwn(*window)) {
    return;
  }
  window->PlaceWhenDue();
}

Rect FormWindow::ClientFor(const FrameExtents& frame) const {
  if (design_.Position == poDesktopCenter) return Centred(frame);
  if (design_.ClientWidth == 0) {
    return ClientForOuter(design_.Left, design_.Top, design_.Width, design_.Height, frame);
  }
  return {design_.Left + frame.left, design_.Top + frame.top, w(), h()};
}

void FormWindow::PlaceInFrame(const FrameExtents& frame) {
  const Rect client = ClientFor(frame);
  // FLTK rewrites all the window manager hints, its own Motif hints among them, whenever the size
  // limits change; a manager that reads them then frames the window anew. So they change only
  // with the size.
  if (design_.BorderStyle != bsSizeable && (client.w != w() || client.h != h())) {
    size_range(client.w, client.h, client.w, client.h);
    if (design_.BorderStyle == bsToolWindow) HintToolWindow(*this);
  }
  // FLTK asks for static gravity, so a request names the client area's own position.
  resize(client.x, client.y, client.w, client.h);
  placement_.Requested(client);
  placedIn_ = TopLevelWindowOf(*this);
}

// The client area at the window's present size, its frame centred on the desktop.
Rect FormWindow::Centred(const FrameExtents& frame) const {
  int desktopW = 0;
  int desktopH = 0;
  DesktopSize(desktopW, desktopH);
  return ClientCentred(desktopW, desktopH, w(), h(), frame);
}

void FormWindow::OnClose(Fl_Widget* window, void*) {
  // FLTK closes a window on Esc; a form does not.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<FormWindow*>(window)->form_.Close();
}

FormWindow& WindowOf(const TForm& form) {
  return static_cast<FormWindow&>(form.View());
}
