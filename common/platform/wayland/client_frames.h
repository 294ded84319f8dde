#pragma once

#include <memory>
#include <string>

struct libdecor;
struct wl_display;

// libdecor, which draws the windows' captions and frames where the compositor draws none of its
// own (weston, GNOME's mutter). It draws with the best plugin installed (Debian's
// libdecor-0-plugin-1-cairo); with none it says so on stderr itself ("No plugins found, falling
// back on no decorations"), and the windows work as any other but have no caption or frame.
//
// libdecor speaks on the program's own connection, and wants its descriptor watched and
// libdecor_dispatch called whenever that is readable.
class ClientFrames {
 public:
  // Ready when it returns: libdecor has chosen its plugin and the plugin has found the globals it
  // draws with, so a window decorated from now on gets its toplevel at once. Null, and why in
  // failure, when the connection failed meanwhile.
  static std::unique_ptr<ClientFrames> Start(wl_display* display, std::string& failure);
  ~ClientFrames();
  ClientFrames(const ClientFrames&) = delete;
  ClientFrames& operator=(const ClientFrames&) = delete;

  libdecor* Context() const { return context_; }
  // The descriptor to watch, and what to call when it is readable, which never blocks.
  int Descriptor() const;
  static void OnReadable(int fd, void* data);

 private:
  explicit ClientFrames(libdecor* context) : context_(context) {}

  libdecor* context_;
};
