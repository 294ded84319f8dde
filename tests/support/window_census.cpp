/*
 * Explains a failed wait by taking a census of the process's windows. It first collects each
 * window whose _NET_WM_PID matches, with its placement, WM_STATE and whether the manager lists it,
 * then picks the earliest stage at which the wanted window got stuck. The details of every
 * collected window follow the verdict.
 */
#include "window_census.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace support {

namespace {

struct Seen {
  WindowId id = 0;
  std::string name;
  Placement placement;
  bool topLevel = false;  // a child of the root, or of a frame the manager put around it
  bool listed = false;
  std::optional<long> wmState;
};

std::string Hex(WindowId w) {
  std::ostringstream out;
  out << "0x" << std::hex << w;
  return out.str();
}

std::string Describe(const Seen& w, WindowId root) {
  std::ostringstream out;
  out << Hex(w.id) << " \"" << w.name << "\" "
      << (w.placement.viewable ? "viewable"
          : w.placement.mapped ? "mapped, not viewable"
                               : "unmapped")
      << (w.placement.parent == root ? ", a child of the root" : ", reparented") << ", WM_STATE "
      << (w.wmState ? std::to_string(*w.wmState) : "none")
      << (w.listed ? ", managed" : ", not managed") << ", at " << w.placement.onRoot;
  return out.str();
}

}  // namespace

std::string ExplainMissingWindow(XConnection x, int pid, const std::string& title) {
  const WindowId root = RootOf(x);
  const auto clients = ManagedWindows(x);
  std::vector<Seen> ours;
  for (WindowId w : AllWindows(x)) {
    const auto pids = NumberProperty(x, w, "_NET_WM_PID");
    // A window without exactly one pid value cannot be tied to the process, so it is left out of
    // the census.
    if (pids.size() != 1 || pids[0] != pid) continue;
    const auto placement = PlacementOf(x, w);
    if (!placement) continue;
    Seen seen{
        w, TextProperty(x, w, "WM_NAME").value_or(""), *placement, false, false, WmState(x, w)};
    seen.listed = std::find(clients.begin(), clients.end(), w) != clients.end();
    // A framed window's parent is the frame and not the root, so being listed or having WM_STATE
    // also counts. An inner child window normally has none of the three.
    seen.topLevel = placement->parent == root || seen.listed || seen.wmState.has_value();
    ours.push_back(seen);
  }

  std::ostringstream out;
  const auto titled = std::find_if(ours.begin(), ours.end(),
                                   [&](const Seen& s) { return s.topLevel && s.name == title; });
  if (ours.empty()) {
    out << "never created: process " << pid << " has no window on the screen";
  } else if (titled == ours.end()) {
    // No top-level window has the title, so a managed one with another name is the likeliest
    // candidate; failing that, only the missing title is reported.
    const auto managed =
        std::find_if(ours.begin(), ours.end(), [](const Seen& s) { return s.listed; });
    if (managed != ours.end()) {
      out << "managed under another name: \"" << managed->name << "\"";
    } else {
      out << "no window of process " << pid << " is called \"" << title << "\"";
    }
  } else if (!titled->placement.mapped && !titled->wmState) {
    // Being unmapped is not enough for this verdict: an iconified window is unmapped too, but
    // carries WM_STATE.
    out << "created but never mapped: its map request was not carried out";
  } else if (!titled->listed) {
    out << "mapped but not managed";
  } else {
    // Reached when the window is listed by now, for instance because the manager took it on after
    // the wait ended.
    out << "managed after all";
  }
  out << ". Windows of process " << pid << ":";
  if (ours.empty()) out << " none";
  for (const Seen& s : ours) out << "\n    " << Describe(s, root);
  return out.str();
}

}  // namespace support
