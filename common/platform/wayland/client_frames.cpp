#include "platform/wayland/client_frames.h"

#include <errno.h>
#include <libdecor.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// libdecor 0.1.1 frees its plugin when it reports an error and then goes on using it: no window
// can be drawn with it any more, nor can it be let go. So the error ends the program, in one line
// that says why, as a lost connection does. Its callback carries no data of ours: the program's
// name is the one it was started by.
void OnError(libdecor*, libdecor_error, const char* message) {
  std::fprintf(stderr, "%s: libdecor cannot draw the window frames (%s).\n",
               program_invocation_short_name, message);
  std::exit(1);
}

}  // namespace

std::unique_ptr<ClientFrames> ClientFrames::Start(wl_display* display, std::string& failure) {
  static libdecor_interface kInterface{.error = &OnError};
  libdecor* context = libdecor_new(display, &kInterface);
  std::unique_ptr<ClientFrames> frames(new ClientFrames(context));
  // libdecor is ready after two answers: its own, to the sync it sent with its registry, and its
  // plugin's, to a sync the plugin sends only once it has seen the compositor's shared memory.
  for (int answer = 0; answer < 2; ++answer) {
    if (wl_display_roundtrip(display) < 0) {
      failure = std::string("the Wayland compositor closed the connection (") +
                std::strerror(errno) + ")";
      return nullptr;
    }
  }
  return frames;
}

ClientFrames::~ClientFrames() {
  libdecor_unref(context_);
}

// Watched as libdecor asks, so that a plugin with a descriptor or work of its own is served. The
// plugins of libdecor 0.1.1 (its cairo one, and the one it falls back on) give the display's own
// descriptor and read the display's default queue, which the loop has served by then: the
// dispatch finds nothing left, for the price of one poll that does not wait.
int ClientFrames::Descriptor() const {
  return libdecor_get_fd(context_);
}

// A failure here is the connection's, which the loop reports at its next read of the display.
void ClientFrames::OnReadable(int, void* data) {
  libdecor_dispatch(static_cast<ClientFrames*>(data)->context_, 0);
}
