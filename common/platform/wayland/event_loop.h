#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/linux/descriptor_watch.h"

struct wl_display;

// One thread's loop for everything the program waits on: the compositor's connection and the
// descriptors watched beside it (the kernel timers). Each turn dispatches what the compositor
// sent, calls back for every watched descriptor that is readable, and, before it sleeps again,
// lets the windows paint what changed meanwhile: several changes within one turn are one paint.
// Timers tick on their own descriptors, never on the compositor's frame callbacks, which a hidden
// window does not get.
class EventLoop final : public DescriptorWatch {
 public:
  explicit EventLoop(wl_display* display) : display_(display) {}

  void Add(int fd, Readable readable, void* data) override;
  void Remove(int fd) override;

  // Called before each sleep.
  void BeforeSleep(std::function<void()> paint) { beforeSleep_ = std::move(paint); }
  // The program's title, for the one line said when the compositor goes away.
  void SetTitle(const std::string& title) { title_ = title; }

  // Turns until Quit. A connection that fails (the compositor went away, or refused a request)
  // ends the program with exit code 1 and a line that says so.
  void Run();
  void Quit() { running_ = false; }

 private:
  struct Watch {
    Readable readable;
    void* data;
    std::uint64_t serial;  // tells a watch from a later one on the same reused descriptor
  };

  [[noreturn]] void LostConnection(const char* step);

  wl_display* display_;
  std::map<int, Watch> watches_;
  std::uint64_t nextSerial_ = 0;
  std::function<void()> beforeSleep_;
  std::string title_;
  bool running_ = false;
};
