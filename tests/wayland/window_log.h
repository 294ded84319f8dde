#pragma once

#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "protocol_log.h"

// A program's windows as its own protocol log (WAYLAND_DEBUG) shows them, for compositors that
// offer tests no other view of them.
namespace native {

// What a window told the compositor up to its first picture: its toplevel, the frame libdecor
// put around it, and the buffer it was first drawn in.
struct FirstPicture {
  std::string surface;  // the window's own wl_surface, which the client area is drawn in
  std::string toplevel;
  int bufferW = 0;
  int bufferH = 0;
  // The frame libdecor's plugin draws: subsurfaces of the window's surface.
  int frameParts = 0;
  // The last least and most sizes, and window geometry, before the first picture.
  std::vector<std::string> minSize;
  std::vector<std::string> maxSize;
  std::vector<std::string> geometry;
  std::vector<std::string> parents;  // set_parent requests
};

// The window captioned so, up to the commit of its first buffer; nullopt while it has none.
std::optional<FirstPicture> FirstPictureOf(const support::ProtocolLog& log,
                                           const std::string& caption);
// What a surface showed at a commit that brought it a buffer: the buffer's size, the surface's
// buffer scale and its viewport's destination then (0 × 0 without one), and the scale the
// compositor last said it prefers for the surface, in 120ths (0: none said).
struct ShownBuffer {
  int bufferW = 0;
  int bufferH = 0;
  int bufferScale = 1;
  int viewW = 0;
  int viewH = 0;
  int preferred120 = 0;
};
std::vector<ShownBuffer> BuffersShown(const support::ProtocolLog& log, const std::string& surface);

// How often the compositor gave the surface the keyboard's focus.
int KeyboardEnters(const support::ProtocolLog& log, const std::string& surface);
// The program let go of the object (destroy).
bool Destroyed(const support::ProtocolLog& log, const std::string& object);
// The compositor asked the toplevel to close.
bool AskedToClose(const support::ProtocolLog& log, const std::string& toplevel);

int Number(const std::string& arg);
// Arguments as the log prints them: "(0, -24, 330, 478)".
std::string Joined(const std::vector<std::string>& args);
// The lines of the program's stderr that are not the protocol's: what the program itself said.
std::string Said(const support::Process& program);

}  // namespace native
