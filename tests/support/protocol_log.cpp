/*
 * Parses a client's log once, in the constructor, into messages kept in log order. Requests then
 * filters copies out of that list, and NewId reads the created object's name from one of them,
 * which can be passed back to Requests to follow that object.
 */
#include "protocol_log.h"

#include <regex>
#include <sstream>

namespace support {

namespace {

// Arguments separated by ", " outside quoted strings.
std::vector<std::string> SplitArgs(const std::string& text) {
  std::vector<std::string> args;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    // Only a comma followed by a space separates, and the space is skipped with it; the quotes
    // themselves stay in the argument.
    if (!quoted && c == ',' && i + 1 < text.size() && text[i + 1] == ' ') {
      args.push_back(current);
      current.clear();
      ++i;
      continue;
    }
    current += c;
  }
  // Empty parentheses thus give no arguments rather than one empty one.
  if (!current.empty()) args.push_back(current);
  return args;
}

}  // namespace

ProtocolLog::ProtocolLog(const std::string& stderrText) {
  // The optional arrow is what tells a request from an event.
  static const std::regex kLine(
      R"(^\[\s*[0-9.]+\]\s+(-> )?([A-Za-z0-9_]+@[0-9]+)\.(\w+)\((.*)\)$)");
  std::istringstream in(stderrText);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, kLine)) continue;
    messages_.push_back(
        {.request = m[1].matched, .object = m[2], .name = m[3], .args = SplitArgs(m[4])});
  }
}

std::vector<ProtocolMessage> ProtocolLog::Requests(const std::string& object,
                                                   const std::string& name) const {
  std::vector<ProtocolMessage> found;
  for (const ProtocolMessage& message : messages_) {
    // A trailing @ matches by prefix. A full name must match exactly, or xdg_toplevel@1 would also
    // find xdg_toplevel@10. The name must not be empty, since back() needs a character.
    const bool ofObject =
        object.back() == '@' ? message.object.starts_with(object) : message.object == object;
    if (message.request && ofObject && message.name == name) found.push_back(message);
  }
  return found;
}

std::optional<std::string> ProtocolLog::NewId(const ProtocolMessage& message) {
  for (const std::string& arg : message.args) {
    if (arg.starts_with("new id ")) return arg.substr(7);
  }
  return std::nullopt;
}

}  // namespace support
