/*
 * Replays a program's protocol log from the start and rebuilds from its messages what the windows
 * told the compositor. FirstPictureOf and BuffersShown walk the messages in order, remember the
 * ids of new objects with what they were made from or their size, and match later messages against
 * those ids. The other log readers look for one kind of message and check its direction, request
 * or event. Nothing is kept between calls, so each call reads the log afresh.
 */
#include "window_log.h"

#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace native {

using support::Process;
using support::ProtocolLog;
using support::ProtocolMessage;

// Throws if the text does not start with a number or the number does not fit an int; "-24" gives
// -24.
int Number(const std::string& arg) {
  return std::stoi(arg);
}

std::optional<FirstPicture> FirstPictureOf(const ProtocolLog& log, const std::string& caption) {
  std::map<std::string, std::string> surfaceOfXdg;  // xdg_surface -> wl_surface
  std::map<std::string, std::string> xdgOfToplevel;
  std::map<std::string, std::pair<int, int>> bufferSizes;
  std::optional<FirstPicture> picture;
  bool attached = false;
  // The three creation branches come before the test for a picture, since a window's objects are
  // made before its title names it.
  for (const ProtocolMessage& m : log.Messages()) {
    if (!m.request) continue;
    const std::optional<std::string> created = ProtocolLog::NewId(m);
    if (m.name == "get_xdg_surface" && created && m.args.size() == 2) {
      surfaceOfXdg[*created] = m.args[1];
    } else if (m.name == "get_toplevel" && created) {
      xdgOfToplevel[*created] = m.object;
    } else if (m.name == "create_buffer" && created && m.args.size() == 6) {
      // The arguments are the new id, offset, width, height, stride and format. An id used again
      // takes its latest size.
      bufferSizes[*created] = {Number(m.args[2]), Number(m.args[3])};
    } else if (m.name == "set_title" && m.args.size() == 1 && m.args[0] == "\"" + caption + "\"" &&
               !picture && xdgOfToplevel.contains(m.object)) {
      // Only the first toplevel to take this title is followed. Its surface is found in two steps,
      // from toplevel to xdg_surface to wl_surface.
      picture =
          FirstPicture{.surface = surfaceOfXdg[xdgOfToplevel[m.object]], .toplevel = m.object};
    } else if (!picture) {
      continue;
    } else if (m.name == "get_subsurface" && m.args.size() == 3 && m.args[2] == picture->surface) {
      // The third argument is the parent, so only direct children of the window's surface count.
      ++picture->frameParts;
    } else if (m.object == picture->toplevel && m.name == "set_min_size") {
      picture->minSize = m.args;
    } else if (m.object == picture->toplevel && m.name == "set_max_size") {
      picture->maxSize = m.args;
    } else if (m.object == picture->toplevel && m.name == "set_parent") {
      picture->parents.push_back(m.args.at(0));
    } else if (m.name == "set_window_geometry" && surfaceOfXdg[m.object] == picture->surface) {
      picture->geometry = m.args;
    } else if (m.object == picture->surface && m.name == "attach" && !m.args.empty() &&
               bufferSizes.contains(m.args[0])) {
      std::tie(picture->bufferW, picture->bufferH) = bufferSizes[m.args[0]];
      attached = true;
    } else if (m.object == picture->surface && m.name == "commit" && attached) {
      // An attach takes effect at the commit, so commits before the first known buffer, such as
      // the one that asks for a configure, are passed over.
      return picture;
    }
  }
  return std::nullopt;
}

std::vector<ShownBuffer> BuffersShown(const ProtocolLog& log, const std::string& surface) {
  std::map<std::string, std::pair<int, int>> bufferSizes;
  std::string fractional;
  std::string viewport;
  ShownBuffer now;
  bool attached = false;
  std::vector<ShownBuffer> shown;
  for (const ProtocolMessage& m : log.Messages()) {
    const std::optional<std::string> created = ProtocolLog::NewId(m);
    if (!m.request) {
      if (m.object == fractional && m.name == "preferred_scale" && m.args.size() == 1) {
        // This is an event, so it changes the state at once; 180 means a scale of 1.5.
        now.preferred120 = Number(m.args[0]);
      }
    } else if (m.name == "create_buffer" && created && m.args.size() == 6) {
      bufferSizes[*created] = {Number(m.args[2]), Number(m.args[3])};
    } else if (m.name == "get_fractional_scale" && created && m.args.size() == 2 &&
               m.args[1] == surface) {
      fractional = *created;
    } else if (m.name == "get_viewport" && created && m.args.size() == 2 && m.args[1] == surface) {
      viewport = *created;
    } else if (m.object == viewport && m.name == "set_destination" && m.args.size() == 2) {
      now.viewW = Number(m.args[0]);
      now.viewH = Number(m.args[1]);
    } else if (m.object == surface && m.name == "set_buffer_scale" && m.args.size() == 1) {
      now.bufferScale = Number(m.args[0]);
    } else if (m.object == surface && m.name == "attach" && !m.args.empty() &&
               bufferSizes.contains(m.args[0])) {
      std::tie(now.bufferW, now.bufferH) = bufferSizes[m.args[0]];
      attached = true;
    } else if (m.object == surface && m.name == "commit" && attached) {
      // The scale and viewport carry over to later entries, but the next entry needs a new attach.
      // A 450 × 300 buffer with destination 300 × 200 is recorded as both sizes.
      shown.push_back(now);
      attached = false;
    }
  }
  return shown;
}

// No arguments give "()".
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : ", ") + arg;
  return "(" + text + ")";
}

std::string Said(const Process& program) {
  std::istringstream in(program.Stderr());
  std::string line;
  std::string said;
  while (std::getline(in, line)) {
    // The protocol's lines open with a bracketed time, so a line of the program's own that starts
    // with "[" is dropped too.
    if (!line.starts_with("[")) said += line + "\n";
  }
  return said;
}

int KeyboardEnters(const ProtocolLog& log, const std::string& surface) {
  int enters = 0;
  for (const ProtocolMessage& m : log.Messages()) {
    // The arguments are serial, surface and pressed keys. Leaves are not subtracted, so this
    // counts arrivals, not present focus.
    if (!m.request && m.object.starts_with("wl_keyboard@") && m.name == "enter" &&
        m.args.size() == 3 && m.args[1] == surface) {
      ++enters;
    }
  }
  return enters;
}

bool Destroyed(const ProtocolLog& log, const std::string& object) {
  for (const ProtocolMessage& m : log.Messages()) {
    if (m.request && m.object == object && m.name == "destroy") return true;
  }
  return false;
}

bool AskedToClose(const ProtocolLog& log, const std::string& toplevel) {
  for (const ProtocolMessage& m : log.Messages()) {
    // Close is an event from the compositor, the opposite direction to destroy above.
    if (!m.request && m.object == toplevel && m.name == "close") return true;
  }
  return false;
}

}  // namespace native
