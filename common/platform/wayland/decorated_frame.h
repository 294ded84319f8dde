#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rules/classic_frame.h"

class ClientFrames;
struct libdecor_configuration;
struct libdecor_frame;
struct wl_surface;

// A window's toplevel made by libdecor, which also draws its caption and frame outside the client
// area: the client area keeps the size the window gives it.
class DecoratedFrame final {
 public:
  struct Handlers {
    // The compositor configures the window, suggesting a client area of w × h (0 × 0 leaves the
    // size to the window); returns the size the window takes, which it draws at next.
    std::function<ClientSize(ClientSize suggested)> configure;
    // The user asks to close the window: its close box, or the compositor's own means.
    std::function<void()> close;
    // libdecor changed the frame, which shows only once the window's surface is committed.
    std::function<void()> commit;
  };

  // Mapped with the caption and the desktop entry's name; a fixed window offers no resizing, no
  // maximising and no minimising, only its close box. Over parent, where given, as its dialog.
  // Null where libdecor can make no frame.
  static std::unique_ptr<DecoratedFrame> Map(ClientFrames& frames, wl_surface* surface,
                                             const std::string& caption, const std::string& appId,
                                             bool fixed, const DecoratedFrame* parent,
                                             Handlers handlers);
  ~DecoratedFrame();
  DecoratedFrame(const DecoratedFrame&) = delete;
  DecoratedFrame& operator=(const DecoratedFrame&) = delete;

 private:
  explicit DecoratedFrame(Handlers handlers) : handlers_(std::move(handlers)) {}
  static void OnConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data);
  static void OnClose(libdecor_frame* frame, void* data);
  static void OnCommit(libdecor_frame* frame, void* data);

  Handlers handlers_;
  bool mapped_ = false;
  bool committed_ = false;  // a state, since the first configure
  libdecor_frame* frame_ = nullptr;
};
