#pragma once

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace support {

// What a compositor announces to a client that connects to its socket: the interfaces of its
// globals, once it has answered the registry. Empty when it takes no connection, or does not
// answer within the timeout.
std::set<std::string> WaylandGlobals(const std::filesystem::path& socket,
                                     std::chrono::milliseconds timeout);

}  // namespace support
