// Watches one native Wayland program start, as the compositor tells of it: sway's IPC reports
// the window "new" when it maps it, and an xdg-shell window maps on the first commit that
// carries a buffer. So "to first frame" is from just before fork() of the program to sway's word
// that the program's first buffer has come and been taken.
//
//   observe_wayland [--settle S] -- PROGRAM [ARGS...]      (on the sway SWAYSOCK names)
//
//   --settle S   wait S seconds after the first frame, then terminate the program (default 1)
//
// Prints key=value lines: frame_ms; frame_cpu_ms, the program's time on a CPU until then, summed
// over its threads from /proc/PID/task/*/schedstat, which a loaded machine stretches far less than
// the wall time; and peak_rss_kb, the program's ru_maxrss, read when it is terminated.

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "stats.h"

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kWindowEvent = 0x80000003;
// How long the program may take to show a window before the observer gives up on it.
constexpr int kPatienceMs = 30'000;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "observe_wayland: %s\n", what.c_str());
  std::exit(1);
}

bool ReadFully(int fd, void* data, std::size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void Send(int fd, std::uint32_t type, const std::string& payload) {
  std::string message(kMagic, sizeof kMagic);
  const auto length = static_cast<std::uint32_t>(payload.size());
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  message += payload;
  if (write(fd, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
    Die("cannot write to sway's IPC socket");
  }
}

std::string Receive(int fd, std::uint32_t& type) {
  char magic[sizeof kMagic];
  std::uint32_t length = 0;
  if (!ReadFully(fd, magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
      !ReadFully(fd, &length, sizeof length) || !ReadFully(fd, &type, sizeof type)) {
    Die("sway's IPC socket closed or spoke no IPC");
  }
  std::string payload(length, '\0');
  if (!ReadFully(fd, payload.data(), length)) Die("sway's IPC socket closed mid-message");
  return payload;
}

int SubscribeToWindows() {
  const char* path = std::getenv("SWAYSOCK");
  if (path == nullptr) Die("SWAYSOCK names no sway");
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Die(std::string("cannot connect to ") + path);
  }
  Send(fd, kSubscribe, R"(["window"])");
  std::uint32_t type = 0;
  const std::string reply = Receive(fd, type);
  if (type != kSubscribe || reply.find("true") == std::string::npos) {
    Die("sway refused the subscription: " + reply);
  }
  return fd;
}

// sway writes its JSON with a space after each colon; the pid is followed by a comma or a brace.
bool IsNewWindowOf(const std::string& event, pid_t pid) {
  if (event.find("\"change\": \"new\"") == std::string::npos) return false;
  const std::string key = "\"pid\": " + std::to_string(pid);
  for (auto at = event.find(key); at != std::string::npos; at = event.find(key, at + 1)) {
    const char after = at + key.size() < event.size() ? event[at + key.size()] : '\0';
    if (after == ',' || after == '}' || after == ' ') return true;
  }
  return false;
}

std::int64_t CpuNs(pid_t pid) {
  std::int64_t sum = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    std::int64_t ns = 0;
    if (schedstat >> ns) sum += ns;
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  double settle = 1;
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    }
    if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
      settle = std::atof(argv[++i]);
    } else {
      Die("usage: observe_wayland [--settle S] -- PROGRAM [ARGS...]");
    }
  }
  if (i >= argc) Die("no program given (put it after --)");

  const int ipc = SubscribeToWindows();
  const std::int64_t t0 = NowNs();
  const pid_t pid = fork();
  if (pid < 0) Die("cannot fork");
  if (pid == 0) {
    execvp(argv[i], argv + i);
    std::perror(argv[i]);
    _exit(127);
  }

  std::int64_t framed = 0;
  while (framed == 0) {
    pollfd p{ipc, POLLIN, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) {
      kill(pid, SIGKILL);
      Die("sway told of no window of the program's within 30 s");
    }
    // The moment sway's word arrives, before it is read and parsed.
    const std::int64_t now = NowNs();
    std::uint32_t type = 0;
    const std::string event = Receive(ipc, type);
    if (type == kWindowEvent && IsNewWindowOf(event, pid)) framed = now;
  }
  const std::int64_t cpuNs = CpuNs(pid);
  std::printf("frame_ms=%.3f\nframe_cpu_ms=%.3f\n", static_cast<double>(framed - t0) / 1e6,
              static_cast<double>(cpuNs) / 1e6);

  // What the program holds once it is up and idle, as bench/observe measures it.
  timespec ts{static_cast<time_t>(settle),
              static_cast<long>((settle - static_cast<time_t>(settle)) * 1e9)};
  while (nanosleep(&ts, &ts) != 0) {
  }
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::printf("peak_rss_kb=%ld\n", usage.ru_maxrss);
  close(ipc);
  return 0;
}
