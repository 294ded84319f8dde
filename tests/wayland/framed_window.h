#pragma once

#include "window_log.h"

// What libdecor's frame makes of a window, as the window's protocol log shows it.
namespace native {

// A client area of w x h in the first buffer, libdecor's frame around it, and the caption above
// it: the window geometry is the client area's with the caption on top, nothing beside or below.
void ExpectFramedWithCaptionAbove(const FirstPicture& window, int w, int h);
// A fixed window: its least and most size are its whole geometry's, caption and all, so the
// compositor offers no resizing and libdecor no maximising.
void ExpectFixedAtItsGeometry(const FirstPicture& window);
// A window that resizes: no most size.
void ExpectResizable(const FirstPicture& window);

}  // namespace native
