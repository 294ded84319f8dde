#pragma once

namespace support {

// Runs the command (argv[0] searched in PATH, the list ending in a null) as a child that dies with
// this process and shares its output, and waits for it to end. Returns its status as a shell gives
// it: the exit code, or 128 and the signal that killed it; 127 when it could not be executed.
// Throws when it cannot be started or waited for.
int RunToEnd(char** argv);

}  // namespace support
