#pragma once

#include <string>

#include "x_properties.h"

namespace support {

// Why a program's window is not where a test looks for it, in one paragraph: never created,
// created but never mapped, mapped but not managed, or managed under another name, with what the
// screen holds of the process's windows. For the message of a test that gave up waiting.
std::string ExplainMissingWindow(XConnection x, int pid, const std::string& title);

}  // namespace support
