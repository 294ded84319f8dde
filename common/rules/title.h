#pragma once

#include <string>

// The application's title: the executable's file name without its directory, cut at its first
// full stop, the first character as it is and the rest in lower case.
std::string TitleFromExecutable(const std::string& path);
