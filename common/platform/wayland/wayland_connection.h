#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/client_frames.h"
#include "wayland/fractional-scale-v1-client-protocol.h"
#include "wayland/viewporter-client-protocol.h"
#include "wayland/xdg-decoration-unstable-v1-client-protocol.h"
#include "wayland/xdg-shell-client-protocol.h"

// The connection to the compositor and the globals it offers that the backend uses: what every
// window needs (compositor, shared memory, the xdg shell), and what it uses where offered (server
// side decorations, the seat, the outputs and their scales, fractional scales). Where the
// compositor draws no decorations, libdecor draws them, on subsurfaces of the windows.
class WaylandConnection {
 public:
  // Connected, with every global it needs; nullptr and why in failure otherwise.
  static std::unique_ptr<WaylandConnection> Connect(std::string& failure);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  xdg_wm_base* Shell() const { return shell_; }
  // Null where the compositor draws no decorations of its own.
  zxdg_decoration_manager_v1* Decorations() const { return decorations_; }
  // libdecor, where the compositor draws no decorations and offers subsurfaces; null otherwise.
  ClientFrames* Frames() const { return frames_.get(); }
  // Both where the compositor tells each surface its scale, fractional ones too, and takes
  // buffers of any size for it; null otherwise.
  wp_fractional_scale_manager_v1* FractionalScales() const {
    return viewporter_ != nullptr ? fractionalScales_ : nullptr;
  }
  wp_viewporter* Viewporter() const { return fractionalScales_ != nullptr ? viewporter_ : nullptr; }
  // The seat, bound now so that its user hears everything it says from the start (what it can
  // do comes at once, and is not said again); null where the compositor has none.
  wl_seat* BindSeat();

  // The scale of an output the compositor announced; 1 for one it did not (or no longer does).
  int ScaleOf(const wl_output* output) const;
  // Called whenever an output comes, goes or changes its scale.
  void OnOutputsChanged(std::function<void()> changed) { outputsChanged_ = std::move(changed); }

 private:
  struct Output {
    WaylandConnection* connection;
    std::uint32_t name;
    wl_output* proxy;
    int scale = 1;
    int pendingScale = 1;
  };

  explicit WaylandConnection(wl_display* display) : display_(display) {}
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void OnPing(void* data, xdg_wm_base* shell, std::uint32_t serial);
  static void OnOutputScale(void* data, wl_output* output, std::int32_t factor);
  static void OnOutputDone(void* data, wl_output* output);
  void OutputsChanged();

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* shell_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  bool subsurfaces_ = false;  // whether the compositor offers wl_subcompositor
  std::unique_ptr<ClientFrames> frames_;
  std::uint32_t seatName_ = 0;  // 0: the compositor offers no seat
  std::uint32_t seatVersion_ = 0;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::function<void()> outputsChanged_;
};
