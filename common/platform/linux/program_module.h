#pragma once

#include <string>

// The entry point named `entry` of the module `name` that is installed with the programs, in
// lib/quorvel/modules beside their bin folder: found by the program's own place, so the same in the
// build tree and in an installation. nullptr, and why in `why`, when the module or its entry point
// is missing. A module once loaded stays: what it registers (GObject's types, say) lives as long
// as the process.
void* ProgramModuleEntry(const std::string& name, const char* entry, std::string& why);
