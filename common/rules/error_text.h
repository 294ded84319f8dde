#pragma once

#include <cstdint>
#include <string>

// The message as an error box shows it: a full stop is added when the message is not empty and
// its last character sorts after '.'.
std::string WithFullStop(const std::string& message);

// The body of the box for an error that escaped start-up; here the message gets a full stop
// whenever it does not already end in one.
std::string StartupErrorText(const std::string& className, const std::string& module,
                             std::uintptr_t offset, const std::string& message);
