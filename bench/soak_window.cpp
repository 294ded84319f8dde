// A real window whose 1 ms timer is re-armed on every tick and whose lamp is recoloured on every
// tick, for SECONDS seconds (default 600); then it closes itself. Made to run under ASan + UBSan
// or valgrind: each tick goes through the whole arm/disarm path (timerfd_create, Fl::add_fd,
// Fl::remove_fd, close) and a repaint, so a leak or a stale pointer anywhere on it shows.
//
// Every 10 s it prints one line: elapsed seconds, ticks so far, resident set size and open fds.

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "components/application.h"
#include "components/timer.h"
#include "lamp_form.h"
#include "rules/colors.h"

namespace {

std::uint32_t gSeconds = 600;

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int OpenFds() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int n = 0;
  while (readdir(dir) != nullptr) ++n;
  closedir(dir);
  return n - 3;  // ".", ".." and the directory's own descriptor
}

class SoakForm : public LampForm {
 public:
  explicit SoakForm(TComponent* Owner) : LampForm(Owner, "Soak") {
    Tick = Own(std::make_unique<TTimer>(this));
    Tick->Apply({.Interval = 1, .OnTimer = Bind(this, &SoakForm::TickTimer)});
    Report = Own(std::make_unique<TTimer>(this));
    Report->Apply({.Interval = 10000, .OnTimer = Bind(this, &SoakForm::ReportTimer)});
    Stop = Own(std::make_unique<TTimer>(this));
    Stop->Apply({.Interval = gSeconds * 1000, .OnTimer = Bind(this, &SoakForm::StopTimer)});
  }

 private:
  void TickTimer(TObject*) {
    ++ticks_;
    static const TColor kColours[] = {clLime, clBlack, clRed, clGreen};
    Lamp->Brush.SetColor(kColours[ticks_ % 4]);
    // Two changes of period: the timer is disarmed and armed afresh twice, ending on 1 ms.
    Tick->SetInterval(2);
    Tick->SetInterval(1);
  }

  void ReportTimer(TObject*) {
    elapsed_ += 10;
    std::printf("soak t=%us ticks=%llu rss_kb=%ld fds=%d\n", elapsed_,
                static_cast<unsigned long long>(ticks_), ResidentKb(), OpenFds());
    std::fflush(stdout);
  }

  void StopTimer(TObject*) {
    std::printf("soak done ticks=%llu rss_kb=%ld fds=%d\n", static_cast<unsigned long long>(ticks_),
                ResidentKb(), OpenFds());
    std::fflush(stdout);
    Application().Terminate();
  }

  TTimer* Tick;
  TTimer* Report;
  TTimer* Stop;
  std::uint64_t ticks_ = 0;
  unsigned elapsed_ = 0;
};

SoakForm* Form = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gSeconds = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  if (gSeconds == 0) gSeconds = 1;
  TApplication Application(argv[0]);
  Application.Initialize();
  Application.CreateForm(Form);
  return Application.Run();
}
