// Timer fidelity on the native Wayland backend: TTimer on the TimerfdService inside the Wayland
// EventLoop, with a window shown on a compositor, against a bare timerfd + poll loop
// (bench/fidelity.cpp).
//
//   timer_fidelity_wayland [--rounds N]
//
// On the compositor WAYLAND_DISPLAY names, when it is set. Otherwise on a headless sway of its
// own (pixman renderer, no Xwayland), started as the native test tier starts it: as the
// unprivileged user in a runtime directory of its own, which takes root to hand over.

#include <stdlib.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "components/application.h"
#include "compositor.h"
#include "fidelity.h"
#include "lamp_form.h"
#include "platform/wayland/event_loop.h"
#include "platform/wayland/wayland_module.h"
#include "platform/wayland/wayland_toolkit.h"

namespace {

// The timer the benchmark needs no form for: it only has to lead to the application.
struct Owner : TComponent {
  explicit Owner(TComponent* owner) : TComponent(owner) {}
};

// A shown window; its lamp is recoloured on every tick in the "ours+lamp" rows.
struct FidelityForm : LampForm {
  explicit FidelityForm(TComponent* Owner) : LampForm(Owner, "timer_fidelity_wayland") {}
};

// The session's compositor, or a headless sway that lives as long as the benchmark.
std::unique_ptr<support::Compositor> Session(std::string& where) {
  if (const char* named = std::getenv("WAYLAND_DISPLAY"); named != nullptr && *named != '\0') {
    where = std::string("the compositor at WAYLAND_DISPLAY=") + named;
    return nullptr;
  }
  auto sway = std::make_unique<support::Compositor>(
      support::CompositorOptions{.name = "sway", .xwayland = false});
  for (const auto& [name, value] : sway->WaylandEnvironment()) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  where = "a headless sway of its own (pixman)";
  return sway;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
      return 2;
    }
  }

  std::string where;
  std::unique_ptr<support::Compositor> sway;
  try {
    sway = Session(where);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "timer_fidelity_wayland: %s\n", e.what());
    return 1;
  }
  // The backend the programs load, linked in whole: the same connection, loop and timers.
  std::string failure;
  const std::unique_ptr<Backend> backend(QuorvelConnectWayland(&failure));
  if (!backend) {
    std::fprintf(stderr, "timer_fidelity_wayland: %s\n", failure.c_str());
    return 1;
  }
  auto& toolkit = dynamic_cast<WaylandToolkit&>(backend->Get().Widgets);
  TApplication app(argv[0], backend->Get());
  app.Initialize();
  if (!app.DisplayOpen()) return 1;
  Owner owner(&app);

  FidelityForm* form = nullptr;
  app.CreateForm(form);
  if (form == nullptr) return 1;
  app.ShowMainForm();
  // The compositor's first configure, then one turn: it paints the window, and sleeps until the
  // compositor has answered. The cases start on a window that is shown.
  wl_display_roundtrip(toolkit.Connection().Display());
  int turns = 0;
  toolkit.Loop().RunUntil([&] { return turns++ == 1; });

  ReportFidelity(
      {.description = "Wayland loop with a shown window on " + where,
       .owner = owner,
       .lamp = form->Lamp,
       .turnUntil =
           [&toolkit](const std::function<bool()>& done) { toolkit.Loop().RunUntil(done); }},
      rounds);
  return 0;
}
