#pragma once

#include <string>

// How a system spells a file's path. On Windows both '\' and '/' separate directories, and a drive
// ("C:") may stand before the name without any separator; elsewhere only '/' does, and '\' is a
// character like any other in a name.
enum class PathSyntax { Posix, Windows };

#ifdef _WIN32
inline constexpr PathSyntax kHostPathSyntax = PathSyntax::Windows;
#else
inline constexpr PathSyntax kHostPathSyntax = PathSyntax::Posix;
#endif

// The file's name without its directory (and drive).
std::string FileNameOf(const std::string& path, PathSyntax syntax = kHostPathSyntax);

// The application's title: the executable's file name without its directory, cut at its first
// full stop, the first character as it is and the rest in lower case.
std::string TitleFromExecutable(const std::string& path, PathSyntax syntax = kHostPathSyntax);
