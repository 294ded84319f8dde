// The native tier's mouse. sway offers its seat's pointer only while a pointer is plugged in, and
// takes one from a client through wlroots' virtual-pointer protocol; a program hears the pointer
// only through one it took while one was. So this stays plugged in for the whole session, as a
// user's mouse does, and moves and presses as told on descriptor 3, a line at a time:
//   move X Y     to that point of the layout, in logical pixels
//   press        the left button down
//   release      and up
//   wheel N      the wheel turned N notches, down (or up, N below 0)
// It says "plugged in" on stdout once sway has the pointer, and "done N" once sway has taken the
// Nth line.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "virtual_pointer-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

std::uint32_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int Fail(const char* why) {
  std::fprintf(stderr, "virtual_pointer: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned width = 0;
  unsigned height = 0;
  if (argc != 3 || std::sscanf(argv[1], "%u", &width) != 1 ||
      std::sscanf(argv[2], "%u", &height) != 1 || width == 0 || height == 0) {
    return Fail("usage: virtual_pointer LAYOUT-WIDTH LAYOUT-HEIGHT, commands on descriptor 3");
  }
  FILE* commands = fdopen(3, "r");
  if (commands == nullptr) return Fail("no commands on descriptor 3");
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return Fail("no Wayland compositor to connect to");
  Globals globals;
  static const wl_registry_listener kRegistry{&OnGlobal, [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &globals);
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor went away");
  if (globals.manager == nullptr) return Fail("the compositor offers no virtual pointer");
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor refused the pointer");
  std::printf("plugged in\n");
  std::fflush(stdout);

  char line[128];
  for (int done = 1; std::fgets(line, sizeof line, commands) != nullptr; ++done) {
    unsigned x = 0;
    unsigned y = 0;
    int notches = 0;
    if (std::sscanf(line, "move %u %u", &x, &y) == 2) {
      zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, width, height);
    } else if (std::strcmp(line, "press\n") == 0 || std::strcmp(line, "release\n") == 0) {
      zwlr_virtual_pointer_v1_button(
          pointer, NowMs(), BTN_LEFT,
          line[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (std::sscanf(line, "wheel %d", &notches) == 1) {
      // A mouse wheel's notch: 15 in libinput's units, as a real wheel sends it.
      zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
      zwlr_virtual_pointer_v1_axis_discrete(pointer, NowMs(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                            wl_fixed_from_int(15 * notches), notches);
    } else {
      return Fail(("unknown command: " + std::string(line)).c_str());
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(display) < 0) return Fail("the compositor went away");
    std::printf("done %d\n", done);
    std::fflush(stdout);
  }
  wl_display_disconnect(display);
  return 0;
}
