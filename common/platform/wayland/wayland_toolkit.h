#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/toolkit.h"
#include "platform/linux/timerfd_service.h"
#include "platform/wayland/event_loop.h"
#include "platform/wayland/seat.h"
#include "platform/wayland/wayland_connection.h"

class Toplevel;

// Forms as xdg toplevels on a Wayland compositor, drawn by the backend itself, and the loop that
// serves the connection and the timers. The connection is made before this, when the backend was
// chosen.
class WaylandToolkit final : public Toolkit {
 public:
  WaylandToolkit(WaylandConnection& connection, EventLoop& loop);
  ~WaylandToolkit() override;
  WaylandToolkit(const WaylandToolkit&) = delete;
  WaylandToolkit& operator=(const WaylandToolkit&) = delete;

  bool Open(const std::string& title) override;
  void Run() override;
  void CloseAll() override;

  std::unique_ptr<FormView> CreateForm(TForm& form) override;
  std::unique_ptr<ControlView> CreateShape(TShape& shape, const TShape::Design& design) override;
  std::unique_ptr<ControlView> CreateButton(TBitBtn& button,
                                            const TBitBtn::Design& design) override;
  std::unique_ptr<EditView> CreateEdit(TEdit& edit, const TEdit::Design& design) override;

  // What the program's other windows (its boxes) are made with.
  WaylandConnection& Connection() { return connection_; }
  EventLoop& Loop() { return loop_; }
  std::vector<Toplevel*>& Windows() { return windows_; }
  const std::string& Title() const { return title_; }

 private:
  WaylandConnection& connection_;
  EventLoop& loop_;
  std::unique_ptr<Seat> seat_;
  // The scroll bars' repeats, on the loop's kernel timers as the program's own are.
  TimerfdService repeat_;
  std::string title_;
  // The windows alive now, in the order they were made; each takes itself out as it goes.
  std::vector<Toplevel*> windows_;
};
