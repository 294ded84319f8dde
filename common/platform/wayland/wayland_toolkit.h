#pragma once

#include <memory>
#include <vector>

#include "components/toolkit.h"
#include "platform/wayland/event_loop.h"
#include "platform/wayland/seat.h"
#include "platform/wayland/wayland_connection.h"

class FormSurface;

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

 private:
  WaylandConnection& connection_;
  EventLoop& loop_;
  std::unique_ptr<Seat> seat_;
  // The forms alive now; each takes itself out as it goes.
  std::vector<FormSurface*> forms_;
};
