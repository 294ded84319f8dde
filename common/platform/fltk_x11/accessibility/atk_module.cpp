// The module the programs load when an accessibility bus runs: ATK's objects for the forms, GLib's
// loop served from FLTK's, and ATK's bridge to the bus. Kept out of the programs themselves so
// that a session without a bus maps none of ATK, GObject or GLib.
#include <glib.h>

#include <string>

#include "platform/fltk_x11/accessibility/atk_module.h"
#include "platform/fltk_x11/accessibility/atk_tree.h"

namespace {

// GLib, ATK and the bridge report their troubles on stderr, a line each, where the user can do
// nothing about them: the one line that matters is the program's own.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

GLogWriterOutput QuietWriter(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

extern "C" Accessibility* QuorvelStartAccessibility(const char* title, std::string* why) {
  g_log_set_default_handler(Quiet, nullptr);
  g_log_set_writer_func(QuietWriter, nullptr, nullptr);
  auto tree = std::make_unique<AtkTree>(title);
  if (!tree->Start(why)) return nullptr;
  return tree.release();
}
