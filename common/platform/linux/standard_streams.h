#pragma once

// A program started with stdin, stdout or stderr closed would hand that number to the next file it
// opens: to the X connection, say, where the first warning a library prints would then land in
// the protocol stream and hang the program. Each of the three that is closed is opened onto
// /dev/null, before anything else opens a file.
class StandardStreams {
 public:
  StandardStreams();
};
