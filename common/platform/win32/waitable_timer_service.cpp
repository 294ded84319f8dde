#include "platform/win32/waitable_timer_service.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <type_traits>

#include "components/exceptions.h"

static_assert(std::is_same_v<HANDLE, void*> && std::is_same_v<DWORD, unsigned long>,
              "the header spells HANDLE and DWORD out");
static_assert(WaitableTimerService::kMaxArmed == MAXIMUM_WAIT_OBJECTS - 1,
              "one wait slot is the message queue's");

// MinGW-w64's headers predate the flag; its value is Windows' own.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

void* WaitableTimerService::CreateSystemTimer(unsigned long flags) {
  // An auto-reset timer: the wait that reports it signalled also resets it, so one pass of the
  // loop takes all the expirations so far as one tick.
  return CreateWaitableTimerExW(nullptr, nullptr, flags, SYNCHRONIZE | TIMER_MODIFY_STATE);
}

WaitableTimerService::WaitableTimerService(CreateTimer create) : create_(std::move(create)) {}

WaitableTimerService::~WaitableTimerService() {
  for (const Armed& a : armed_) CloseHandle(a.handle);
}

void* WaitableTimerService::Create() {
  if (highResolution_) {
    if (void* handle = create_(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION)) return handle;
    // Any other refusal is the system's lack of timers, which a plain timer would meet too.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    highResolution_ = false;
  }
  return create_(0);
}

TimerService::Id WaitableTimerService::NextId() {
  // Ids count up, so an id that a pass of the loop noted as signalled never names a newer timer: a
  // timer re-armed by a handler has a new id. After INT_MAX armings they start again at 1,
  // passing over any still armed.
  do {
    lastId_ = lastId_ == INT_MAX ? 1 : lastId_ + 1;
  } while (
      std::any_of(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.id == lastId_; }));
  return lastId_;
}

TimerService::Id WaitableTimerService::Arm(std::uint32_t periodMs, Tick tick) {
  if (armed_.size() >= kMaxArmed) throw EOutOfResources(kNotEnoughTimers);
  HANDLE handle = Create();
  if (handle == nullptr) throw EOutOfResources(kNotEnoughTimers);

  if (periodMs != 0) {
    const LONG period = static_cast<LONG>(std::min<std::uint32_t>(periodMs, LONG_MAX));
    LARGE_INTEGER due{};
    due.QuadPart = -LONGLONG{period} * 10'000;  // negative: relative, in 100 ns units
    if (!SetWaitableTimer(handle, &due, period, nullptr, nullptr, FALSE)) {
      CloseHandle(handle);
      throw EOutOfResources(kNotEnoughTimers);
    }
  }

  const Id id = NextId();
  armed_.push_back({id, handle, std::move(tick)});
  return id;
}

void WaitableTimerService::Disarm(Id id) {
  const auto it =
      std::find_if(armed_.begin(), armed_.end(), [id](const Armed& a) { return a.id == id; });
  if (it == armed_.end()) return;
  CloseHandle(it->handle);
  armed_.erase(it);
}

std::size_t WaitableTimerService::WaitHandles(void** handles) const {
  for (std::size_t i = 0; i < armed_.size(); ++i) handles[i] = armed_[i].handle;
  return armed_.size();
}

void WaitableTimerService::DeliverSignalled(std::size_t index) {
  // First note every timer that is due, then tick them: a handler may arm, disarm or re-arm any
  // timer, including those still to come in this pass.
  Id due[kMaxArmed];
  std::size_t count = 0;
  for (std::size_t i = 0; i < armed_.size(); ++i) {
    if (i == index || WaitForSingleObject(armed_[i].handle, 0) == WAIT_OBJECT_0) {
      due[count++] = armed_[i].id;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto it =
        std::find_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.id == due[i]; });
    if (it == armed_.end()) continue;  // disarmed (or re-armed under a new id) by an earlier tick
    // The handler may disarm this very timer, so it runs on a copy.
    const Tick tick = it->tick;
    tick();
  }
}
