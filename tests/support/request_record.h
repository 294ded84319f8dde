#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x_properties.h"

namespace support {

// What programs asked of the X server about their windows, read as the server received it (the
// RECORD extension) from the moment this object is made: each window created, mapped, or moved or
// resized. A window manager carries out a program's move on the window's frame, and may move that
// frame of its own accord; only here is the program's own request seen as the program made it.
class RequestRecord {
 public:
  explicit RequestRecord(const std::string& display);
  ~RequestRecord();
  RequestRecord(const RequestRecord&) = delete;
  RequestRecord& operator=(const RequestRecord&) = delete;

  struct Request {
    // kAskFrame: a window's owner asks the manager what frame it will draw around it;
    // kFrameAnswer: the manager says so, in the window's _NET_FRAME_EXTENTS; kReadFrame: a client
    // reads that property.
    enum Kind { kCreate, kMap, kConfigure, kAskFrame, kFrameAnswer, kReadFrame } kind;
    WindowId window = 0;
    bool moves = false;      // a configure that names x or y
    int x = 0, y = 0;        // where it asks the window to go, when it moves or creates it
    unsigned long time = 0;  // the server's clock when the request came, in ms
  };
  // The requests about this window from the client that created it, in order.
  std::vector<Request> ByItsOwner(WindowId window);

  // How the window's owner learned its frame before creating it: when it last asked the manager
  // before then and, if the owner read the manager's answer before it created the window, when the
  // answer came. An answer that comes after the owner gave up waiting and read nothing told it
  // nothing. nullopt when it never asked.
  struct FrameQuestion {
    unsigned long asked = 0;
    std::optional<unsigned long> answered;
    unsigned long created = 0;
  };
  std::optional<FrameQuestion> FrameQuestionBefore(WindowId window);

  // What the server has sent so far, as the recording's callback keeps it.
  struct Log {
    unsigned long frameExtents = 0;  // the atom _NET_FRAME_EXTENTS
    unsigned long requestFrame = 0;  // the atom _NET_REQUEST_FRAME_EXTENTS
    struct Entry {
      Request request;
      unsigned long client = 0;  // the client's resource id base
    };
    std::vector<Entry> entries;
    bool started = false;
  };

 private:
  // Returns once the record holds every request the server has carried out so far.
  void CatchUp();

  XConnection control_;
  XConnection data_;
  unsigned long context_ = 0;
  Log log_;
};

}  // namespace support
