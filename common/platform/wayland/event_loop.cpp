#include "platform/wayland/event_loop.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

void EventLoop::Add(int fd, Readable readable, void* data) {
  watches_[fd] = {readable, data, nextSerial_++};
}

void EventLoop::Remove(int fd) {
  watches_.erase(fd);
}

void EventLoop::Run() {
  RunUntil([] { return false; });
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  running_ = true;
  while (running_ && !done()) Turn();
}

// One turn. Its lists are its own: a handler may turn the loop again from inside it.
void EventLoop::Turn() {
  std::vector<std::function<void()>> tasks;
  tasks.swap(later_);
  for (auto& task : tasks) task();
  if (beforeSleep_) beforeSleep_();
  // Events another call already read from the socket are dispatched first: until the queue is
  // empty, prepare_read refuses, and a sleep now would leave them waiting.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) LostConnection("dispatch");
  }
  // What the paint and the handlers asked for goes out before the sleep. A full socket is
  // written again once the compositor has read from it.
  short displayEvents = POLLIN;
  if (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(display_);
      LostConnection("flush");
    }
    displayEvents |= POLLOUT;
  }
  std::vector<pollfd> polled{{wl_display_get_fd(display_), displayEvents, 0}};
  std::vector<std::uint64_t> serials;
  for (const auto& [fd, watch] : watches_) {
    polled.push_back({fd, POLLIN, 0});
    serials.push_back(watch.serial);
  }
  if (poll(polled.data(), polled.size(), -1) < 0) {
    wl_display_cancel_read(display_);
    if (errno == EINTR) return;
    LostConnection("poll");
  }
  if ((polled[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
    if (wl_display_read_events(display_) < 0) LostConnection("read");
  } else {
    wl_display_cancel_read(display_);
  }
  if (wl_display_dispatch_pending(display_) < 0) LostConnection("dispatch");
  for (std::size_t i = 1; i < polled.size() && running_; ++i) {
    if ((polled[i].revents & (POLLIN | POLLERR | POLLHUP)) == 0) continue;
    // A handler may have removed this watch, or removed it and watched a new descriptor that
    // got the same number: only the watch that was polled is called.
    const auto it = watches_.find(polled[i].fd);
    if (it == watches_.end() || it->second.serial != serials[i - 1]) continue;
    it->second.readable(polled[i].fd, it->second.data);
  }
}

void EventLoop::LostConnection(const char* step) {
  const int error = wl_display_get_error(display_);
  std::fprintf(stderr, "%s: the connection to the Wayland compositor was lost (%s: %s).\n",
               title_.c_str(), step, std::strerror(error != 0 ? error : errno));
  std::exit(1);
}
