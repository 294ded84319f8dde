#pragma once

#include <optional>
#include <string>
#include <vector>

namespace support {

// One message of a Wayland client's WAYLAND_DEBUG log: a request it sent or an event it got.
struct ProtocolMessage {
  bool request = false;
  std::string object;             // "xdg_toplevel@10"
  std::string name;               // "set_title"
  std::vector<std::string> args;  // as printed: "new id wl_buffer@20", "330", "\"Flashing...\""
};

// A client's log as libwayland prints it on stderr, read back; other lines are left out. Objects
// are named by interface and number, as the log names them: a number the client reuses after
// the compositor deleted its object names the new one from then on.
class ProtocolLog {
 public:
  explicit ProtocolLog(const std::string& stderrText);

  const std::vector<ProtocolMessage>& Messages() const { return messages_; }
  // The requests sent to the object, or to every object of an interface ("wl_shm_pool@").
  std::vector<ProtocolMessage> Requests(const std::string& object, const std::string& name) const;
  // The object a request created: "new id xdg_toplevel@10" gives "xdg_toplevel@10".
  static std::optional<std::string> NewId(const ProtocolMessage& message);

 private:
  std::vector<ProtocolMessage> messages_;
};

}  // namespace support
