// Timer fidelity on the X11 backend: TTimer on the TimerfdService inside the FLTK event loop,
// with a window shown on a private Xvfb, against a bare timerfd + poll loop (bench/fidelity.cpp).
//
//   timer_fidelity [--rounds N] [--no-display]

#include <FL/Fl.H>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "components/application.h"
#include "fidelity.h"
#include "lamp_form.h"
#include "platform/fltk_x11/fltk_x11_backend.h"
#include "x_server.h"

namespace {

// The timer the benchmark needs no form for: it only has to lead to the application.
struct Owner : TComponent {
  explicit Owner(TComponent* owner) : TComponent(owner) {}
};

// A shown window; its lamp is recoloured on every tick in the "ours+lamp" rows.
struct FidelityForm : LampForm {
  explicit FidelityForm(TComponent* Owner) : LampForm(Owner, "timer_fidelity") {}
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  bool display = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--no-display") == 0) {
      display = false;
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--no-display]\n", argv[0]);
      return 2;
    }
  }

  std::unique_ptr<support::XServer> xvfb;
  if (display) {
    xvfb = std::make_unique<support::XServer>();
    setenv("DISPLAY", xvfb->Display().c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  // FLTK's loop is what this measures, whatever session it runs in.
  const std::unique_ptr<Backend> backend = MakeFltkX11Backend();
  TApplication app(argv[0], backend->Get());
  if (display) {
    app.Initialize();
    if (!app.DisplayOpen()) return 1;
  }
  Owner owner(&app);

  FidelityForm* form = nullptr;
  TShape* lamp = nullptr;
  if (display) {
    app.CreateForm(form);
    if (form == nullptr) return 1;
    app.ShowMainForm();
    while (Fl::ready()) Fl::check();
    lamp = form->Lamp;
  }

  ReportFidelity(
      {.description =
           display ? "FLTK loop with a shown window on a private Xvfb" : "FLTK loop, no display",
       .owner = owner,
       .lamp = lamp,
       // What Fl::run() does, until the case is over rather than until the last window closes.
       // (Fl::wait() without an argument returns at once when no window is shown.)
       .turnUntil =
           [](const std::function<bool()>& done) {
             while (!done()) Fl::wait(1e20);
           }},
      rounds);
  return 0;
}
