/*
 * Connects to the compositor, binds the globals the backend uses and keeps the outputs' scales up
 * to date. Connect hands the new object to libwayland as listener data, then waits for two
 * roundtrips: the first brings the globals to OnGlobal, the second the first events of what was
 * bound there. Later events reach the same static handlers whenever the display is dispatched, and
 * a changed or removed output ends in the one callback set through OnOutputsChanged. The seat is
 * only noted by name and version, and bound when BindSeat asks for it.
 */
#include "platform/wayland/wayland_connection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The versions this backend is written against: a newer compositor speaks them too.
constexpr std::uint32_t kCompositorVersion = 4;  // wl_surface.damage_buffer
constexpr std::uint32_t kShellVersion = 1;
constexpr std::uint32_t kSeatVersion = 5;    // wl_pointer.frame; release requests
constexpr std::uint32_t kOutputVersion = 2;  // wl_output.scale and done

// Binds at the lower of the two versions, since asking for more than the compositor offers is a
// protocol error: wl_compositor offered at 6 is bound at 4, offered at 3 it is bound at 3. The
// cast is unchecked, so Proxy must be the type that interface describes.
template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<Proxy*>(
      wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// Serves the messages only; libwayland finds the socket itself. An unset or empty variable reads
// as wayland-0, the library's default name.
std::string WhereConnected() {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  return named != nullptr && *named != '\0' ? named : "wayland-0";
}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Connect(std::string& failure) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    failure = "cannot connect to the Wayland compositor \"" + WhereConnected() + "\" (" +
              std::strerror(errno) + ")";
    return nullptr;
  }
  // From here the object owns the display, so each early return below also disconnects it and
  // destroys what was bound so far.
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  connection->registry_ = wl_display_get_registry(display);
  // Static because libwayland keeps the pointer to the listener, not a copy of it.
  static const wl_registry_listener kRegistry{&OnGlobal, &OnGlobalRemove};
  wl_registry_add_listener(connection->registry_, &kRegistry, connection.get());
  // The globals, then what the outputs say of themselves.
  if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
    failure = "the Wayland compositor \"" + WhereConnected() + "\" closed the connection (" +
              std::strerror(errno) + ")";
    return nullptr;
  }
  // Only one name is reported, the last one found absent: with both wl_shm and xdg_wm_base
  // missing, the message names xdg_wm_base.
  std::string missing;
  if (connection->compositor_ == nullptr) missing = "wl_compositor";
  if (connection->shm_ == nullptr) missing = "wl_shm";
  if (connection->shell_ == nullptr) missing = "xdg_wm_base";
  if (!missing.empty()) {
    failure = "the Wayland compositor \"" + WhereConnected() + "\" offers no " + missing +
              ", which windows need";
    return nullptr;
  }
  // Lacking subsurfaces costs only the frames, so it is a warning and the connection stands with
  // frames_ null. Where libdecor could draw them but does not start, the whole connection fails.
  if (connection->decorations_ == nullptr) {
    if (!connection->subsurfaces_) {
      std::fprintf(stderr,
                   "%s: the Wayland compositor \"%s\" draws no window frames and offers no "
                   "subsurfaces to draw them on; the windows show without.\n",
                   program_invocation_short_name, WhereConnected().c_str());
    } else {
      connection->frames_ = ClientFrames::Start(display, failure);
      if (connection->frames_ == nullptr) return nullptr;
    }
  }
  return connection;
}

WaylandConnection::~WaylandConnection() {
  // libdecor works on this display and goes first. The proxies follow, and the disconnect comes
  // last, because destroying a proxy still needs its display.
  frames_.reset();
  for (const auto& output : outputs_) wl_output_destroy(output->proxy);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (fractionalScales_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScales_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (shell_ != nullptr) xdg_wm_base_destroy(shell_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Each call makes a new proxy, which the destructor here does not destroy: it belongs to whoever
// asked for it.
wl_seat* WaylandConnection::BindSeat() {
  if (seatName_ == 0) return nullptr;
  return Bind<wl_seat>(registry_, seatName_, wl_seat_interface, seatVersion_, kSeatVersion);
}

// Gives the scale of the last completed batch, not one still pending.
int WaylandConnection::ScaleOf(const wl_output* output) const {
  for (const auto& known : outputs_) {
    if (known->proxy == output) return known->scale;
  }
  return 1;
}

// Called for each global announced at the start and for those that appear later. The null checks
// keep the first of a kind, and interfaces not named here are ignored.
void WaylandConnection::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  const std::string offered = interface;
  if (offered == wl_compositor_interface.name && self->compositor_ == nullptr) {
    self->compositor_ =
        Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (offered == wl_shm_interface.name && self->shm_ == nullptr) {
    self->shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (offered == xdg_wm_base_interface.name && self->shell_ == nullptr) {
    self->shell_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kShellVersion);
    static const xdg_wm_base_listener kShell{&OnPing};
    xdg_wm_base_add_listener(self->shell_, &kShell, self);
  } else if (offered == zxdg_decoration_manager_v1_interface.name &&
             self->decorations_ == nullptr) {
    self->decorations_ = Bind<zxdg_decoration_manager_v1>(
        registry, name, zxdg_decoration_manager_v1_interface, version, 1);
  } else if (offered == wp_fractional_scale_manager_v1_interface.name &&
             self->fractionalScales_ == nullptr) {
    self->fractionalScales_ = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (offered == wp_viewporter_interface.name && self->viewporter_ == nullptr) {
    self->viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  } else if (offered == wl_subcompositor_interface.name) {
    // Only its presence counts, when Connect decides whether libdecor can draw frames.
    self->subsurfaces_ = true;
  } else if (offered == wl_seat_interface.name && self->seatName_ == 0) {
    // One seat: a desktop session has one, and the form takes its input from it.
    self->seatName_ = name;
    // Kept as offered; BindSeat lowers it to kSeatVersion where needed.
    self->seatVersion_ = version;
  } else if (offered == wl_output_interface.name && version >= kOutputVersion) {
    // Allocated on its own so that its address, which the listener keeps as data, stays the same
    // while the vector grows.
    auto output = std::make_unique<Output>(Output{self, name, nullptr});
    // The condition above makes this version 2 exactly, so scale and done do arrive. An older
    // output is not listed, and ScaleOf answers 1 for it.
    output->proxy = Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion);
    // Geometry and mode are not used but still need handlers: libwayland aborts on an event whose
    // listener entry is null.
    static const wl_output_listener kOutput{
        [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
           const char*, const char*, std::int32_t) {},
        [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
        &OnOutputDone, &OnOutputScale};
    wl_output_add_listener(output->proxy, &kOutput, output.get());
    self->outputs_.push_back(std::move(output));
  }
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* self = static_cast<WaylandConnection*>(data);
  const auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                                 [name](const auto& output) { return output->name == name; });
  // The name may belong to any kind of global; only outputs are dropped here.
  if (gone == self->outputs_.end()) return;
  wl_output_destroy((*gone)->proxy);
  self->outputs_.erase(gone);
  // Called after the erase, so that windows asking for scales no longer find this output.
  self->OutputsChanged();
}

// A client that leaves pings unanswered may be treated as hung by the compositor.
void WaylandConnection::OnPing(void*, xdg_wm_base* shell, std::uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}

// Held back until done arrives: a factor of 2 sets pendingScale to 2 while ScaleOf still answers
// 1. Zero or less counts as 1.
void WaylandConnection::OnOutputScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<Output*>(data)->pendingScale = factor > 0 ? factor : 1;
}

// An output's properties come as a batch ended by done.
void WaylandConnection::OnOutputDone(void* data, wl_output*) {
  auto* output = static_cast<Output*>(data);
  // A batch may carry only a new mode or position; with the scale unchanged the windows need not
  // hear of it.
  if (output->scale == output->pendingScale) return;
  output->scale = output->pendingScale;
  output->connection->OutputsChanged();
}

// Empty while Connect runs its roundtrips, and again once the toolkit has cleared it.
void WaylandConnection::OutputsChanged() {
  if (outputsChanged_) outputsChanged_();
}
