#include "platform/fltk_x11/accessibility/accessibility.h"

#include <glib.h>

#include <cstdio>

#include "platform/fltk_x11/accessibility/atk_tree.h"
#include "platform/fltk_x11/accessibility/bus_presence.h"

namespace {

// GLib, ATK and the bridge report their troubles on stderr, a line each, where the user can do
// nothing about them: the one line that matters is ours, below.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

GLogWriterOutput QuietWriter(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

std::unique_ptr<Accessibility> StartAccessibility(const std::string& title) {
  if (!AccessibilityBusPresent()) return std::make_unique<NoAccessibility>();
  g_log_set_default_handler(Quiet, nullptr);
  g_log_set_writer_func(QuietWriter, nullptr, nullptr);
  auto tree = std::make_unique<AtkTree>(title);
  std::string why;
  if (tree->Start(&why)) return tree;
  std::fprintf(stderr, "%s: screen readers cannot see this program: %s.\n", title.c_str(),
               why.c_str());
  return std::make_unique<NoAccessibility>();
}
