#pragma once

// Nothing tells a window when another client draws, except the DAMAGE extension: a compositing
// manager's frame that is not drawn yet is measured again once the server reports that it has
// been. One handle for one frame at a time: the frame watched again before it is drawn keeps the
// handle it has, and the handle goes once the frame has been drawn, when another frame is watched
// instead, and with the watch. A frame that is destroyed takes its handle with it in the server.
class DrawingWatch {
 public:
  DrawingWatch() = default;
  ~DrawingWatch();
  DrawingWatch(const DrawingWatch&) = delete;
  DrawingWatch& operator=(const DrawingWatch&) = delete;

  // Has the server report the frame's drawing from now on (see Drawn): watch first, then read the
  // frame's pixels, and no drawing after the read goes unreported. Without the extension, nothing.
  void Watch(unsigned long frame);
  // Whether the X event says the watched frame has been drawn since it was watched; the watch of
  // it then ends. It also ends, silently, when the event says the frame was destroyed: that needs
  // the frame's structure events selected, as the frame's measurement does.
  bool Drawn(const void* xevent);
  // Ends the watch, if one runs.
  void Stop();

 private:
  unsigned long frame_ = 0;
  unsigned long damage_ = 0;
  // The request that emptied the new handle: reports from before it are not of a drawing.
  unsigned long emptied_ = 0;
};
