/*
 * Finishes error messages for display, with a different rule for the closing full stop in each
 * function.
 */
#include "rules/error_text.h"

#include <cstdio>

std::string WithFullStop(const std::string& message) {
  // "Failed?" gets a stop but "Failed!" does not, as '!' sorts before '.'. The cast makes bytes
  // above 127 sort after it too, even where char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

std::string StartupErrorText(const std::string& className, const std::string& module,
                             std::uintptr_t offset, const std::string& message) {
  // Room for eight digits and the terminator; the mask below keeps the offset within them.
  char address[9];
  std::snprintf(address, sizeof address, "%08llX",
                static_cast<unsigned long long>(offset & 0xFFFFFFFFu));
  const bool endsInStop = !message.empty() && message.back() == '.';
  return "Exception " + className + " in module " + module + " at " + address + ".\n" + message +
         (endsInStop ? "" : ".");
}
