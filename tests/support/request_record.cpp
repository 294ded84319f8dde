/*
 * Collects window requests from the server's recording and answers questions about them per
 * window. The recording occupies data_, so control_ carries the ordinary requests, including those
 * that set the recording up and end it. As XRecordProcessReplies reads data_, it calls Take, which
 * decodes the raw bytes and appends to log_. Both queries first call CatchUp, then scan the
 * entries in the server's order.
 */
#include "request_record.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "wait.h"

namespace support {

namespace {

void Take(char* log, XRecordInterceptData* intercepted);

}  // namespace

RequestRecord::RequestRecord(const std::string& display)
    : control_(XOpenDisplay(display.c_str())), data_(XOpenDisplay(display.c_str())) {
  // A constructor that throws runs no destructor, so whichever connection did open is closed here.
  if (control_ == nullptr || data_ == nullptr) {
    if (control_ != nullptr) XCloseDisplay(control_);
    if (data_ != nullptr) XCloseDisplay(data_);
    throw std::runtime_error("cannot open the X display " + display);
  }
  int major = 0;
  int minor = 0;
  if (!XRecordQueryVersion(control_, &major, &minor)) {
    XCloseDisplay(control_);
    XCloseDisplay(data_);
    throw std::runtime_error("the X server on " + display + " has no RECORD extension");
  }
  log_.frameExtents = XInternAtom(control_, "_NET_FRAME_EXTENTS", False);
  log_.requestFrame = XInternAtom(control_, "_NET_REQUEST_FRAME_EXTENTS", False);
  XRecordRange* range = XRecordAllocRange();
  // The range is one span of core request codes, from CreateWindow (1) to SendEvent (25). It also
  // takes in codes nobody asks about, which Take drops in its default case.
  range->core_requests.first = X_CreateWindow;
  range->core_requests.last = X_SendEvent;
  // All clients includes control_ itself, which CatchUp relies on to see its own marker.
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, XRecordFromClientSequence | XRecordFromClientTime,
                                  &clients, 1, &range, 1);
  XFree(range);
  // The two connections have no order between them: the context must exist on the server before
  // data_ asks to enable it.
  XSync(control_, False);
  // The server side keeps sending after this call returns, and Take gets the address of log_ each
  // time, so this object must stay where it is while recording.
  XRecordEnableContextAsync(data_, context_, &Take, reinterpret_cast<char*>(&log_));
  // Recording has begun once the server has answered the enabling with its first reply.
  if (!WaitUntil([&] {
        XRecordProcessReplies(data_);
        return log_.started;
      })) {
    throw std::runtime_error("the X server on " + display + " never began to record");
  }
}

RequestRecord::~RequestRecord() {
  // Disabling goes through control_, as data_ is busy recording. The sync makes sure the server
  // has acted on it, and the last replies are then handed to Take while log_ still exists.
  XRecordDisableContext(control_, context_);
  XSync(control_, False);
  XRecordProcessReplies(data_);
  XRecordFreeContext(control_, context_);
  XCloseDisplay(control_);
  XCloseDisplay(data_);
}

namespace {

void Take(char* self, XRecordInterceptData* intercepted) {
  auto* log = reinterpret_cast<RequestRecord::Log*>(self);
  if (intercepted->category == XRecordStartOfData) log->started = true;
  // data_len counts units of four bytes, so 2 means the eight bytes that hold the request code and
  // the window at byte 4.
  if (intercepted->category == XRecordFromClient && intercepted->data_len >= 2) {
    const auto* bytes = intercepted->data;
    // The requests come in the order of the client that made them, which on this machine is ours.
    auto card32 = [&](std::size_t at) {
      std::uint32_t v = 0;
      std::memcpy(&v, bytes + at, sizeof v);
      return v;
    };
    auto card16 = [&](std::size_t at) {
      std::uint16_t v = 0;
      std::memcpy(&v, bytes + at, sizeof v);
      return v;
    };
    RequestRecord::Request r{};
    bool wanted = true;
    switch (bytes[0]) {
      case X_CreateWindow:
        r.kind = RequestRecord::Request::kCreate;
        r.window = card32(4);
        // Coordinates are signed 16-bit values: -10 arrives as 65526, and the cast turns it back.
        r.x = static_cast<std::int16_t>(card16(12));
        r.y = static_cast<std::int16_t>(card16(14));
        break;
      case X_MapWindow:
        r.kind = RequestRecord::Request::kMap;
        r.window = card32(4);
        break;
      case X_ConfigureWindow: {
        r.kind = RequestRecord::Request::kConfigure;
        r.window = card32(4);
        const std::uint16_t mask = card16(8);
        // The values follow the mask in its bits' order, x first and y second.
        std::size_t at = 12;
        if ((mask & CWX) != 0) {
          r.moves = true;
          // Each value fills four bytes here, though the coordinate is only the low 16 bits. With
          // both bits set x is at 12 and y at 16; with CWY alone y is at 12 and r.x stays 0.
          r.x = static_cast<std::int16_t>(card32(at));
          at += 4;
        }
        if ((mask & CWY) != 0) {
          r.moves = true;
          r.y = static_cast<std::int16_t>(card32(at));
        }
        break;
      }
      case X_ChangeProperty:
        r.kind = RequestRecord::Request::kFrameAnswer;
        r.window = card32(4);
        // Other properties change often and say nothing about frames, so they are left out.
        wanted = card32(8) == log->frameExtents;
        break;
      case X_GetProperty:
        r.kind = RequestRecord::Request::kReadFrame;
        r.window = card32(4);
        wanted = card32(8) == log->frameExtents;
        break;
      case X_SendEvent: {
        // The event sent starts at byte 12: a client message names its window at 4 and its type
        // at 8.
        r.kind = RequestRecord::Request::kAskFrame;
        r.window = card32(16);
        // 44 bytes are the 12 before the event and its own 32. The mask clears the top bit of the
        // event code, which marks an event as sent by a client.
        wanted = intercepted->data_len * 4 >= 44 && (bytes[12] & 0x7f) == ClientMessage &&
                 card32(20) == log->requestFrame;
        break;
      }
      default:
        wanted = false;
        break;
    }
    r.time = intercepted->server_time;
    if (wanted) log->entries.push_back({r, intercepted->id_base});
  }
  // The callback owns the data it is given, so it is freed for every category, kept or not.
  XRecordFreeData(intercepted);
}

}  // namespace

// The server sends what it records on a connection of its own, in its own time, and in the order
// it carried the requests out: once the record holds a window created now, it holds everything the
// server did before, a window's creation and its map alike, even where it sent the two apart.
void RequestRecord::CatchUp() {
  // The marker is never mapped, so it does not show on the screen.
  const Window marker = XCreateWindow(control_, DefaultRootWindow(control_), 0, 0, 1, 1, 0, 0,
                                      InputOnly, CopyFromParent, 0, nullptr);
  // Sends the creation out and waits until the server has carried it out, so that the loop below
  // waits only for the record.
  XSync(control_, False);
  WaitUntil([&] {
    XRecordProcessReplies(data_);
    return std::any_of(log_.entries.begin(), log_.entries.end(), [&](const Log::Entry& r) {
      return r.request.kind == Request::kCreate && r.request.window == marker;
    });
  });
  XDestroyWindow(control_, marker);
  XSync(control_, False);
}

// The creation entry fixes the owner, so a window manager's configure of the same window is left
// out. The result is empty when the window was created before recording began.
std::vector<RequestRecord::Request> RequestRecord::ByItsOwner(WindowId window) {
  CatchUp();
  std::vector<Request> out;
  unsigned long owner = 0;
  bool found = false;
  for (const Log::Entry& r : log_.entries) {
    if (!found && r.request.kind == Request::kCreate && r.request.window == window) {
      owner = r.client;
      found = true;
    }
    if (found && r.client == owner && r.request.window == window) out.push_back(r.request);
  }
  return out;
}

// Walks the entries up to the window's creation, keeping the owner's latest question. Asked at
// 100, answered at 120, read at 125 and created at 130 gives asked 100, answered 120, created 130;
// without the read, answered stays empty.
std::optional<RequestRecord::FrameQuestion> RequestRecord::FrameQuestionBefore(WindowId window) {
  CatchUp();
  const auto created = std::find_if(log_.entries.begin(), log_.entries.end(), [&](const auto& r) {
    return r.request.kind == Request::kCreate && r.request.window == window;
  });
  if (created == log_.entries.end()) return std::nullopt;
  std::optional<FrameQuestion> question;
  WindowId asking = 0;
  std::optional<unsigned long> answer;
  for (auto r = log_.entries.begin(); r != created; ++r) {
    const Request& q = r->request;
    const bool owners = r->client == created->client;
    if (q.kind == Request::kAskFrame && owners) {
      question = FrameQuestion{.asked = q.time, .created = created->request.time};
      asking = q.window;
      // An answer to an earlier question must not count for this one.
      answer.reset();
    } else if (!question || q.window != asking) {
      // The window asked about may differ from the one created later, so answers and reads are
      // matched against the window in the question.
      continue;
    } else if (q.kind == Request::kFrameAnswer && !answer) {
      // The answer may come from any client, as it is the manager that writes it; only the first
      // after the question counts.
      answer = q.time;
    } else if (q.kind == Request::kReadFrame && owners && answer) {
      question->answered = answer;
    }
  }
  return question;
}

}  // namespace support
