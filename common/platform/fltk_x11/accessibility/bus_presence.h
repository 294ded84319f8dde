#pragma once

// Whether this session runs an accessibility bus: a session bus named in the environment, an
// accessibility bus address in the environment, or the AT_SPI_BUS property on the X root window.
// Only then is anything loaded: connecting to a session bus that is not named would have libdbus
// autolaunch one, a process of its own, for nobody.
bool AccessibilityBusPresent();
