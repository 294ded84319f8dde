/*
 * Derives an application title from its path: "/opt/FLASHER.v2.exe" becomes "Flasher".
 */
#include "rules/title.h"

#include <cctype>

std::string FileNameOf(const std::string& path, PathSyntax syntax) {
  const char* separators = syntax == PathSyntax::Windows ? "/\\:" : "/";
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, keeping the whole path.
  return path.substr(path.find_last_of(separators) + 1);
}

std::string TitleFromExecutable(const std::string& path, PathSyntax syntax) {
  std::string title = FileNameOf(path, syntax);
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}
