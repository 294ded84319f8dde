#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/fltk_x11/accessibility/accessibility.h"
#include "platform/fltk_x11/accessibility/atk_module.h"
#include "platform/fltk_x11/accessibility/bus_presence.h"

namespace {

std::unique_ptr<Accessibility> Without(const std::string& title, const std::string& why) {
  std::fprintf(stderr, "%s: screen readers cannot see this program: %s.\n", title.c_str(),
               why.c_str());
  return std::make_unique<NoAccessibility>();
}

}  // namespace

std::unique_ptr<Accessibility> StartAccessibility(const std::string& title) {
  if (!AccessibilityBusPresent()) return std::make_unique<NoAccessibility>();
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return Without(title, "its own file cannot be found: " + error.message());
  const std::filesystem::path module = program.parent_path() / kAtkModuleFromProgram;
  // Never unloaded: GObject keeps the types it registers for the life of the process.
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    return Without(title, why != nullptr ? why : module.string() + " cannot be loaded");
  }
  const auto start =
      reinterpret_cast<StartAccessibilityFunction>(dlsym(library, "QuorvelStartAccessibility"));
  if (start == nullptr) return Without(title, module.string() + " has no entry point");
  std::string why;
  Accessibility* tree = start(title.c_str(), &why);
  if (tree == nullptr) return Without(title, why);
  return std::unique_ptr<Accessibility>(tree);
}
