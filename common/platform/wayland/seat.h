#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <vector>

#include "platform/wayland/keyboard.h"

class Toplevel;
struct wl_cursor_theme;

// The seat's pointer and keyboard, each taken when the seat offers it and let go when it no
// longer does, and their input handed to the window whose surface has the focus.
class Seat {
 public:
  Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm,
       const std::vector<Toplevel*>& windows);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

 private:
  static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void OnPointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  static void OnPointerLeave(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface);
  static void OnPointerMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x,
                              wl_fixed_t y);
  static void OnPointerButton(void* data, wl_pointer* pointer, std::uint32_t serial,
                              std::uint32_t time, std::uint32_t button, std::uint32_t state);
  static void OnPointerAxis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis,
                            wl_fixed_t value);
  static void OnPointerAxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis,
                                    std::int32_t discrete);
  static void OnKeymap(void* data, wl_keyboard* keyboard, std::uint32_t format, int fd,
                       std::uint32_t size);
  static void OnKeyboardEnter(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                              wl_surface* surface, wl_array* keys);
  static void OnKeyboardLeave(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                              wl_surface* surface);
  static void OnKey(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time,
                    std::uint32_t key, std::uint32_t state);
  static void OnModifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                          std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                          std::uint32_t group);

  // The window of the surface; for input that starts something, only while no box stands over
  // it. Input that ends something (the pointer or the focus leaving) reaches every window.
  Toplevel* WindowOf(const wl_surface* surface) const;
  Toplevel* InputWindowOf(const wl_surface* surface) const;
  void ShowArrow(std::uint32_t serial);

  wl_seat* seat_;
  wl_compositor* compositor_;
  wl_shm* shm_;
  const std::vector<Toplevel*>& windows_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  const wl_surface* pointerFocus_ = nullptr;
  const wl_surface* keyboardFocus_ = nullptr;
  // The wheel's notches announced for the axis event that follows, per axis.
  std::int32_t notches_[2] = {0, 0};
  Keyboard keys_;
  wl_cursor_theme* cursorTheme_ = nullptr;
  wl_surface* cursorSurface_ = nullptr;
};
