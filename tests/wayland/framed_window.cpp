/*
 * Compares a window's logged geometry, size limits and buffer with what a libdecor frame should
 * give, through non-fatal checks, so the calling test runs on after a failure.
 */
#include "framed_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace native {

void ExpectFramedWithCaptionAbove(const FirstPicture& window, int w, int h) {
  EXPECT_GT(window.frameParts, 0) << "libdecor put no frame around the window";
  EXPECT_EQ(window.bufferW, w);
  EXPECT_EQ(window.bufferH, h);
  // The indexing below needs all four entries: x, y, width, height.
  if (window.geometry.size() != 4) {
    ADD_FAILURE() << "no window geometry: nothing stands around the window";
    return;
  }
  // The client area's top is y 0, so a caption above it makes y negative: "-24" gives 24, and a
  // 330 x 454 client then needs 0, -24, 330, 478.
  const int captionH = -Number(window.geometry[1]);
  EXPECT_GT(captionH, 0) << "the window's geometry " << Joined(window.geometry)
                         << " puts no caption above the client area";
  EXPECT_EQ(window.geometry,
            (std::vector<std::string>{"0", std::to_string(-captionH), std::to_string(w),
                                      std::to_string(h + captionH)}));
}

void ExpectFixedAtItsGeometry(const FirstPicture& window) {
  // Without a full geometry this stays empty, so any stated least size fails.
  const std::vector<std::string> whole =
      window.geometry.size() == 4 ? std::vector<std::string>{window.geometry[2], window.geometry[3]}
                                  : std::vector<std::string>{};
  EXPECT_EQ(window.minSize, whole)
      << "least size " << Joined(window.minSize) << ", geometry " << Joined(window.geometry);
  EXPECT_EQ(window.maxSize, window.minSize)
      << "least size " << Joined(window.minSize) << ", most " << Joined(window.maxSize);
}

void ExpectResizable(const FirstPicture& window) {
  // In xdg-shell zero means unlimited; an empty list fails here.
  EXPECT_EQ(window.maxSize, (std::vector<std::string>{"0", "0"}))
      << "most size " << Joined(window.maxSize);
}

}  // namespace native
