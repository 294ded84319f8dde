#pragma once

#include "platform/win32/waitable_timer_service.h"

// The program's one loop: it sleeps until a message arrives or an armed timer is signalled, then
// dispatches every queued message and delivers the timers' ticks, one handler at a time on this
// thread. Returns the exit code that PostQuitMessage gave.
//
// Queued messages are all dispatched before each wait, and a wake for a timer serves every
// signalled timer, so a timer that is always due (a handler slower than its period) starves
// neither the input nor the timers armed after it.
//
// Throws std::runtime_error, naming the system's error, if the wait itself fails: that would be a
// closed handle among the timers, a fault of ours rather than of the system.
int RunMessageLoop(WaitableTimerService& timers);
