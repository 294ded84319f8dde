#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

  // Runs the task once the handler that asks for it has returned, before the next paint: for
  // what a handler cannot do to itself, such as letting go of the window it belongs to.
  void Later(std::function<void()> task) { later_.push_back(std::move(task)); }

  // Turns until Quit. A connection that fails (the compositor went away, or refused a request)
  // ends the program with exit code 1 and a line that says so.
  void Run();
  // Turns until done says so, or until Quit; inside Run too, for a wait that serves everything
  // else meanwhile.
  void RunUntil(const std::function<bool()>& done);
  void Quit() { running_ = false; }

 private:
  struct Watch {
    Readable readable;
    void* data;
    std::uint64_t serial;  // tells a watch from a later one on the same reused descriptor
  };

  void Turn();
  [[noreturn]] void LostConnection(const char* step);

  wl_display* display_;
  std::map<int, Watch> watches_;
  std::uint64_t nextSerial_ = 0;
  std::function<void()> beforeSleep_;
  std::vector<std::function<void()>> later_;
  std::string title_;
  bool running_ = false;
};
