#include "rules/error_text.h"

#include <cctype>
#include <cstdio>

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

std::string StartupErrorText(const std::string& className, const std::string& module,
                             std::uintptr_t offset, const std::string& message) {
  char address[9];
  std::snprintf(address, sizeof address, "%08llX",
                static_cast<unsigned long long>(offset & 0xFFFFFFFFu));
  const bool endsInStop = !message.empty() && message.back() == '.';
  return "Exception " + className + " in module " + module + " at " + address + ".\n" + message +
         (endsInStop ? "" : ".");
}

std::string TitleFromExecutable(const std::string& path) {
  std::string title = path.substr(path.find_last_of('/') + 1);
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}
