/*
 * Lists a compositor's globals over a connection opened for this one question. The registry and a
 * sync callback both write into one Answer on the stack, and the loop reads events until the
 * callback marks it done, the connection fails or the deadline passes.
 */
#include "wayland_registry.h"

#include <poll.h>
#include <wayland-client.h>

namespace support {

namespace {

struct Answer {
  std::set<std::string> globals;
  bool done = false;
};

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  static_cast<Answer*>(data)->globals.insert(interface);
}

void OnDone(void* data, wl_callback*, std::uint32_t) {
  static_cast<Answer*>(data)->done = true;
}

}  // namespace

// A roundtrip of its own, bounded in time: wl_display_roundtrip would wait for ever on a
// compositor that took the connection and then hung.
std::set<std::string> WaylandGlobals(const std::filesystem::path& socket,
                                     std::chrono::milliseconds timeout) {
  wl_display* display = wl_display_connect(socket.c_str());
  if (display == nullptr) return {};
  Answer answer;
  wl_registry* registry = wl_display_get_registry(display);
  // Removals are ignored, but the handler must exist: libwayland aborts on an event whose listener
  // entry is null.
  static const wl_registry_listener kRegistry{&OnGlobal, [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry, &kRegistry, &answer);
  // The compositor answers the sync after everything it announced before it.
  wl_callback* sync = wl_display_sync(display);
  static const wl_callback_listener kDone{&OnDone};
  wl_callback_add_listener(sync, &kDone, &answer);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Requests sit in a client-side buffer until flushed; without this the compositor would never
  // see them and the poll would run out.
  bool failed = wl_display_flush(display) < 0;
  while (!answer.done && !failed) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      // A successful prepare_read has to be followed by a read or a cancel.
      wl_display_cancel_read(display);
      failed = true;
    } else {
      failed = wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0;
    }
  }
  // A partial list would look like a compositor that lacks some globals, so it is dropped.
  if (!answer.done) answer.globals.clear();
  wl_callback_destroy(sync);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return answer.globals;
}

}  // namespace support
