#include "request_record.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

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
  XRecordRange* range = XRecordAllocRange();
  range->core_requests.first = X_CreateWindow;
  range->core_requests.last = X_ConfigureWindow;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, XRecordFromClientSequence, &clients, 1, &range, 1);
  XFree(range);
  XSync(control_, False);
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
          r.x = static_cast<std::int16_t>(card32(at));
          at += 4;
        }
        if ((mask & CWY) != 0) {
          r.moves = true;
          r.y = static_cast<std::int16_t>(card32(at));
        }
        break;
      }
      default:
        wanted = false;
        break;
    }
    if (wanted) log->entries.push_back({r, intercepted->id_base});
  }
  XRecordFreeData(intercepted);
}

}  // namespace

std::vector<RequestRecord::Request> RequestRecord::ByItsOwner(WindowId window) {
  XSync(control_, False);
  XRecordProcessReplies(data_);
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

}  // namespace support
