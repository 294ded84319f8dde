#include "platform/win32/waitable_timer_service.h"

#include <algorithm>
#include <climits>
#include <system_error>

#include "components/exceptions.h"

static_assert(WaitableTimerService::kMaxArmed == MAXIMUM_WAIT_OBJECTS - 1,
              "one wait slot is the waiter's wake-up event");
static_assert(sizeof(WPARAM) >= sizeof(std::uint64_t), "a posted tick carries its generation");

// MinGW-w64's headers predate the flag; its value is Windows' own.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr wchar_t kClassName[] = L"QuorvelTimerTicks";
// The window is message-only and ours alone, so any private message number will do.
constexpr UINT kTick = WM_APP + 1;

}  // namespace

void* WaitableTimerService::CreateSystemTimer(unsigned long flags) {
  // An auto-reset timer: the wait that reports it signalled also resets it.
  return CreateWaitableTimerExW(nullptr, nullptr, flags, SYNCHRONIZE | TIMER_MODIFY_STATE);
}

WaitableTimerService::WaitableTimerService(CreateTimer create) : create_(std::move(create)) {}

WaitableTimerService::~WaitableTimerService() {
  if (waiter_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    SetEvent(wake_);
    waiter_.join();
  }
  for (const Armed& a : armed_) CloseHandle(a.handle);
  for (HANDLE h : retired_) CloseHandle(h);
  // Ticks still queued for the window go with it.
  if (window_ != nullptr) DestroyWindow(window_);
  if (wake_ != nullptr) CloseHandle(wake_);
}

HANDLE WaitableTimerService::Create() {
  if (highResolution_) {
    if (HANDLE handle = create_(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION)) return handle;
    // Any other refusal is the system's lack of timers, which a plain timer would meet too.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    highResolution_ = false;
  }
  return create_(0);
}

TimerService::Id WaitableTimerService::NextId() const {
  // Ids count up and skip any still armed; after INT_MAX armings they start again at 1.
  Id id = lastId_;
  do {
    id = id == INT_MAX ? 1 : id + 1;
  } while (std::any_of(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.id == id; }));
  return id;
}

// The window and the waiter come with the first arming, on the thread that arms: the ticks are
// posted to that thread. Whatever of them the system refuses is a refusal of the timer.
void WaitableTimerService::StartDelivery() {
  if (waiter_.joinable()) return;
  static const ATOM registered = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &WaitableTimerService::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  if (window_ == nullptr && registered != 0) {
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ != nullptr)
      SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  if (wake_ == nullptr) wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (window_ == nullptr || wake_ == nullptr) throw EOutOfResources(kNotEnoughTimers);
  try {
    waiter_ = std::thread([this] { Wait(); });
  } catch (const std::system_error&) {
    throw EOutOfResources(kNotEnoughTimers);
  }
}

TimerService::Id WaitableTimerService::Arm(std::uint32_t periodMs, Tick tick) {
  if (ArmedCount() >= kMaxArmed) throw EOutOfResources(kNotEnoughTimers);
  HANDLE handle = Create();
  if (handle == nullptr) throw EOutOfResources(kNotEnoughTimers);

  // The schedule starts first: the first arming also starts the delivery, which takes the system
  // a while, and the period counts from the call.
  bool set = true;
  if (periodMs != 0) {
    const LONG period = static_cast<LONG>(std::min<std::uint32_t>(periodMs, LONG_MAX));
    LARGE_INTEGER due{};
    due.QuadPart = -LONGLONG{period} * 10'000;  // negative: relative, in 100 ns units
    set = SetWaitableTimer(handle, &due, period, nullptr, nullptr, FALSE) != 0;
  }
  try {
    if (!set) throw EOutOfResources(kNotEnoughTimers);
    StartDelivery();
  } catch (...) {
    CloseHandle(handle);
    throw;
  }

  // Set before the waiter sees it: an expiry that comes first stays signalled until it waits.
  {
    const std::lock_guard lock(mutex_);
    lastId_ = NextId();
    armed_.push_back({lastId_, ++lastGeneration_, handle, std::move(tick)});
  }
  SetEvent(wake_);
  return lastId_;
}

void WaitableTimerService::Disarm(Id id) {
  {
    const std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(armed_.begin(), armed_.end(), [id](const Armed& a) { return a.id == id; });
    if (it == armed_.end()) return;
    // The waiter may be waiting on it right now, so it closes the handle, after its next wake-up.
    CancelWaitableTimer(it->handle);
    retired_.push_back(it->handle);
    armed_.erase(it);
  }
  SetEvent(wake_);
}

std::size_t WaitableTimerService::ArmedCount() const {
  const std::lock_guard lock(mutex_);
  return armed_.size();
}

// The waiter thread. Each pass waits on the set as it stands; a change of the set wakes it to
// take the set afresh. WaitForMultipleObjects reports the lowest signalled index, and the wait
// resets the timer it reports, so a timer that is always due starves none armed after it.
void WaitableTimerService::Wait() {
  HANDLE handles[MAXIMUM_WAIT_OBJECTS];
  std::uint64_t generations[MAXIMUM_WAIT_OBJECTS];
  handles[0] = wake_;
  bool waitFailed = false;
  for (;;) {
    DWORD count = 1;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      for (HANDLE h : retired_) CloseHandle(h);
      retired_.clear();
      if (!waitFailed) {
        for (const Armed& a : armed_) {
          handles[count] = a.handle;
          generations[count] = a.generation;
          ++count;
        }
      }
    }
    const DWORD woke = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    // A failed wait would fail again at once: wait for the set to change instead of spinning.
    waitFailed = woke == WAIT_FAILED;
    if (woke <= WAIT_OBJECT_0 || woke >= WAIT_OBJECT_0 + count) continue;

    const std::uint64_t generation = generations[woke - WAIT_OBJECT_0];
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(armed_.begin(), armed_.end(),
                                 [&](const Armed& a) { return a.generation == generation; });
    // Already one in the queue: this expiry joins it. A post the system refuses (a full queue)
    // leaves the next expiry to try again.
    if (it != armed_.end() && !it->posted) {
      it->posted = PostMessageW(window_, kTick, static_cast<WPARAM>(generation), 0) != 0;
    }
  }
}

void WaitableTimerService::Deliver(std::uint64_t generation) {
  Tick tick;
  {
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(armed_.begin(), armed_.end(),
                                 [&](const Armed& a) { return a.generation == generation; });
    if (it == armed_.end()) return;  // disarmed or re-armed since it was posted
    // From here an expiry posts the next tick, which runs once this one has returned.
    it->posted = false;
    // The handler may disarm this very timer, so it runs on a copy.
    tick = it->tick;
  }
  tick();
}

LRESULT CALLBACK WaitableTimerService::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kTick) {
    auto* self = reinterpret_cast<WaitableTimerService*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr) self->Deliver(static_cast<std::uint64_t>(wp));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
