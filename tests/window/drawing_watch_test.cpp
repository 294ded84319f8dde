// The DAMAGE handle that tells a form when a compositing manager has drawn its frame: one for the
// frame watched, none left behind, and a report only of a drawing. Every handle the server holds
// on a window reports that window's drawing on its own, so the reports that a drawing brings count
// the live handles.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/fltk_x11/drawing_watch.h"

namespace {

int DamageEventBase() {
  int events = 0;
  int errors = 0;
  return XDamageQueryExtension(fl_display, &events, &errors) ? events : -1;
}

// A window of this connection standing in for a manager's frame: mapped where no other covers it,
// since drawing in a covered part changes nothing, its structure watched as the frame's
// measurement watches it.
class Frame {
 public:
  explicit Frame(int x = 0) {
    fl_open_display();
    id_ = XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), x, 0, 40, 30, 0, 0,
                              WhitePixel(fl_display, fl_screen));
    XSelectInput(fl_display, id_, StructureNotifyMask);
    XMapWindow(fl_display, id_);
    XSync(fl_display, False);
  }
  ~Frame() {
    if (id_ != 0) XDestroyWindow(fl_display, id_);
    XSync(fl_display, False);
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  Window Id() const { return id_; }

  void Draw() {
    GC gc = XCreateGC(fl_display, id_, 0, nullptr);
    XFillRectangle(fl_display, id_, gc, 0, 0, 40, 30);
    XFreeGC(fl_display, gc);
  }

  // Takes in the server's reports on the frame so far; each goes to the watch, as every event
  // goes in the program. How many came, and how many the watch took as its frame drawn.
  struct Reports {
    int sent = 0;
    int drawn = 0;
  };
  Reports Take(DrawingWatch* watch) {
    XSync(fl_display, False);
    Reports reports;
    XEvent e;
    while (XCheckIfEvent(fl_display, &e, &Frame::IsReportOn, reinterpret_cast<XPointer>(&id_))) {
      ++reports.sent;
      if (watch != nullptr && watch->Drawn(&e)) ++reports.drawn;
    }
    return reports;
  }

  // Destroyed by its manager: the program hears of it from the server.
  void Destroy(DrawingWatch& watch) {
    XDestroyWindow(fl_display, id_);
    XSync(fl_display, False);
    XEvent e;
    while (XCheckTypedWindowEvent(fl_display, id_, DestroyNotify, &e)) watch.Drawn(&e);
    id_ = 0;
  }

 private:
  static Bool IsReportOn(Display*, XEvent* e, XPointer window) {
    return e->type == DamageEventBase() + XDamageNotify &&
           reinterpret_cast<XDamageNotifyEvent*>(e)->drawable == *reinterpret_cast<Window*>(window);
  }

  Window id_ = 0;
};

// Measured three times before the manager draws: one handle, and only the drawing is news.
TEST(DrawingWatch, AFrameWatchedAgainBeforeItIsDrawnHasOneHandleThatReportsTheDrawing) {
  Frame frame;
  DrawingWatch watch;
  for (int measured = 0; measured < 3; ++measured) watch.Watch(frame.Id());
  EXPECT_EQ(frame.Take(&watch).drawn, 0) << "a handle's own start was taken for a drawing";
  frame.Draw();
  const Frame::Reports reports = frame.Take(&watch);
  EXPECT_EQ(reports.sent, 1) << "handles on the frame";
  EXPECT_EQ(reports.drawn, 1);
}

// Each way a watch of a frame ends before the frame is drawn: its handle goes, and the frame's
// drawing is reported to nobody.
struct Ending {
  const char* name;
  std::function<void(std::unique_ptr<DrawingWatch>& watch, const Frame& other)> end;
};

// Named in the test's name and its failures, not shown as the bytes of its function.
void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

const Ending kEndings[] = {
    {"AnotherFrameIsWatched",
     [](std::unique_ptr<DrawingWatch>& watch, const Frame& other) { watch->Watch(other.Id()); }},
    {"TheWatchIsStopped",
     [](std::unique_ptr<DrawingWatch>& watch, const Frame&) { watch->Stop(); }},
    {"TheWatchGoes", [](std::unique_ptr<DrawingWatch>& watch, const Frame&) { watch.reset(); }},
};

class DrawingWatchEnds : public testing::TestWithParam<Ending> {};

TEST_P(DrawingWatchEnds, AndLeavesNoHandleOnTheFrame) {
  Frame frame;
  Frame other(60);
  auto watch = std::make_unique<DrawingWatch>();
  watch->Watch(frame.Id());
  frame.Take(watch.get());
  GetParam().end(watch, other);
  frame.Draw();
  EXPECT_EQ(frame.Take(watch.get()).sent, 0) << "handles left on the frame";
}

INSTANTIATE_TEST_SUITE_P(Endings, DrawingWatchEnds, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The server destroys a frame's handles with the frame. A watch that heard of that asks nothing
// more of the server: a request to destroy the handle again would be refused.
std::vector<unsigned char> gRefused;

int Record(Display*, XErrorEvent* error) {
  gRefused.push_back(error->error_code);
  return 0;
}

TEST(DrawingWatch, AFrameDestroyedTakesItsHandleAndTheWatchAsksNoMore) {
  Frame frame;
  DrawingWatch watch;
  watch.Watch(frame.Id());
  gRefused.clear();
  const auto previous = XSetErrorHandler(&Record);
  frame.Destroy(watch);
  watch.Stop();
  XSync(fl_display, False);
  XSetErrorHandler(previous);
  EXPECT_TRUE(gRefused.empty()) << "the server refused " << gRefused.size()
                                << " request(s), the first with error " << int(gRefused[0]);
}

}  // namespace
