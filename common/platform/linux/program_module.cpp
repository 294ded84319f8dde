/*
 * Loads a shared library from a folder located through the running executable and looks up one
 * symbol in it, leaving why untouched on success.
 */
#include "platform/linux/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

void* ProgramModuleEntry(const std::string& name, const char* entry, std::string& why) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "its own file cannot be found: " + error.message();
    return nullptr;
  }
  // A program at /opt/q/bin/app gives /opt/q/bin/../lib/quorvel/modules/ and the name; having a
  // slash, it is opened as a path, not searched for.
  const std::filesystem::path module =
      program.parent_path() / "../lib/quorvel/modules" / (name + ".so");
  // RTLD_LOCAL: a module's libraries serve it alone and cannot stand in for the program's own.
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror clears its message once read, so it is called once and kept.
    const char* failure = dlerror();
    why = failure != nullptr ? failure : module.string() + " cannot be loaded";
    return nullptr;
  }
  void* found = dlsym(library, entry);
  if (found == nullptr) why = module.string() + " has no entry point " + entry;
  return found;
}
