/*
 * Listens to one Wayland seat and passes its pointer and keyboard events on to the program's
 * windows. The capabilities event creates and releases the two devices; an enter event stores the
 * surface in focus, and the later motion, button, scroll and key events, which name no surface, go
 * to the window found for it. Each callback that needs the Seat gets it back through its data
 * argument. Buttons, scrolling and keys reach only a window that takes input, while motion,
 * leaving and focus changes skip that test.
 */
#include "platform/wayland/seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/wayland/toplevel.h"
#include "rules/scroll_bar.h"

namespace {

// The cursor theme's size that the desktop's own default is, when the session names none.
constexpr int kCursorSize = 24;

// A seat older than version 3 has no release request for its devices; they are only forgotten.
template <class Device>
void Release(wl_seat* seat, Device* device, void (*release)(Device*), void (*destroy)(Device*)) {
  // Keyboards got their release request in version 3 as well, so the pointer's constant serves for
  // both devices.
  if (wl_seat_get_version(seat) >= WL_POINTER_RELEASE_SINCE_VERSION) {
    release(device);
  } else {
    destroy(device);
  }
}

void ReleasePointer(wl_seat* seat, wl_pointer* pointer) {
  Release(seat, pointer, &wl_pointer_release, &wl_pointer_destroy);
}

void ReleaseKeyboard(wl_seat* seat, wl_keyboard* keyboard) {
  Release(seat, keyboard, &wl_keyboard_release, &wl_keyboard_destroy);
}

}  // namespace

// The windows are kept by reference: the vector must outlive the Seat, and a window added to it
// later is found too. No device is held until the capabilities event is dispatched.
Seat::Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm,
           const std::vector<Toplevel*>& windows)
    : seat_(seat), compositor_(compositor), shm_(shm), windows_(windows) {
  static const wl_seat_listener kSeat{&OnCapabilities, [](void*, wl_seat*, const char*) {}};
  wl_seat_add_listener(seat_, &kSeat, this);
}

Seat::~Seat() {
  if (cursorSurface_ != nullptr) wl_surface_destroy(cursorSurface_);
  if (cursorTheme_ != nullptr) wl_cursor_theme_destroy(cursorTheme_);
  // The devices go before the seat, as their release reads the seat's version.
  if (pointer_ != nullptr) ReleasePointer(seat_, pointer_);
  if (keyboard_ != nullptr) ReleaseKeyboard(seat_, keyboard_);
  if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION) {
    wl_seat_release(seat_);
  } else {
    wl_seat_destroy(seat_);
  }
}

// The compositor sends the full set again whenever it changes. The null tests keep a device
// already held from being taken twice, and one already gone from being released again.
void Seat::OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* self = static_cast<Seat*>(data);
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (pointer && self->pointer_ == nullptr) {
    self->pointer_ = wl_seat_get_pointer(seat);
    static const wl_pointer_listener kPointer{
        &OnPointerEnter,
        &OnPointerLeave,
        &OnPointerMotion,
        &OnPointerButton,
        &OnPointerAxis,
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        &OnPointerAxisDiscrete};
    wl_pointer_add_listener(self->pointer_, &kPointer, self);
  } else if (!pointer && self->pointer_ != nullptr) {
    ReleasePointer(seat, self->pointer_);
    self->pointer_ = nullptr;
    // The window is told here, as a released pointer gets no more leave events. The focus is
    // cleared last because the window is looked up by it.
    if (Toplevel* window = self->WindowOf(self->pointerFocus_)) window->PointerLeft();
    self->pointerFocus_ = nullptr;
  }
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (keyboard && self->keyboard_ == nullptr) {
    self->keyboard_ = wl_seat_get_keyboard(seat);
    static const wl_keyboard_listener kKeyboard{
        &OnKeymap, &OnKeyboardEnter, &OnKeyboardLeave,
        &OnKey,    &OnModifiers,     [](void*, wl_keyboard*, std::int32_t, std::int32_t) {}};
    wl_keyboard_add_listener(self->keyboard_, &kKeyboard, self);
  } else if (!keyboard && self->keyboard_ != nullptr) {
    ReleaseKeyboard(seat, self->keyboard_);
    self->keyboard_ = nullptr;
    if (Toplevel* window = self->WindowOf(self->keyboardFocus_)) window->KeyboardFocus(false);
    self->keyboardFocus_ = nullptr;
  }
}

// Null when there is no focus or no window owns the surface; callers then drop the event.
Toplevel* Seat::WindowOf(const wl_surface* surface) const {
  if (surface == nullptr) return nullptr;
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [surface](const Toplevel* w) { return w->Owns(surface); });
  return it == windows_.end() ? nullptr : *it;
}

// Toplevel::TakesInput is false while the newest box is another window, so clicks, scrolling and
// keys for a window under a box end here.
Toplevel* Seat::InputWindowOf(const wl_surface* surface) const {
  Toplevel* window = WindowOf(surface);
  return window != nullptr && window->TakesInput() ? window : nullptr;
}

// Over a window the pointer is the theme's arrow; a compositor shows nothing of its own there.
// Over the frame libdecor draws, libdecor's own pointer shows the cursors for its edges.
void Seat::ShowArrow(std::uint32_t serial) {
  if (cursorTheme_ == nullptr) cursorTheme_ = wl_cursor_theme_load(nullptr, kCursorSize, shm_);
  if (cursorTheme_ == nullptr) return;
  wl_cursor* arrow = wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr");
  if (arrow == nullptr || arrow->image_count == 0) return;
  wl_cursor_image* image = arrow->images[0];
  // The buffer belongs to the theme: it is not destroyed here, and the theme has to stay loaded
  // while the cursor shows it.
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (buffer == nullptr) return;
  if (cursorSurface_ == nullptr) cursorSurface_ = wl_compositor_create_surface(compositor_);
  // The serial has to be that of the enter event, or the compositor ignores the request.
  wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                        static_cast<std::int32_t>(image->hotspot_x),
                        static_cast<std::int32_t>(image->hotspot_y));
  wl_surface_attach(cursorSurface_, buffer, 0, 0);
  wl_surface_damage_buffer(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                           static_cast<std::int32_t>(image->height));
  wl_surface_commit(cursorSurface_);
}

void Seat::OnPointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface,
                          wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<Seat*>(data);
  // Stored even when no window owns the surface, so that what follows does not go to the window
  // left before.
  self->pointerFocus_ = surface;
  if (Toplevel* window = self->WindowOf(surface)) {
    self->ShowArrow(serial);
    window->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
}

void Seat::OnPointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  auto* self = static_cast<Seat*>(data);
  // Goes by the stored focus and not by the event's surface, which libwayland hands over as null
  // once the client has destroyed it.
  if (Toplevel* window = self->WindowOf(self->pointerFocus_)) window->PointerLeft();
  self->pointerFocus_ = nullptr;
}

void Seat::OnPointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<Seat*>(data);
  // Not InputWindowOf: a window under a box still records where the pointer is, and its next press
  // or scroll after the box closes uses that position.
  if (Toplevel* window = self->WindowOf(self->pointerFocus_)) {
    window->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
}

void Seat::OnPointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t,
                           std::uint32_t button, std::uint32_t state) {
  auto* self = static_cast<Seat*>(data);
  if (button != BTN_LEFT) return;
  // A release under a box is dropped too; Toplevel::ShowAsBox has already made the other windows
  // let go of a held control.
  if (Toplevel* window = self->InputWindowOf(self->pointerFocus_)) {
    window->PointerButton(state == WL_POINTER_BUTTON_STATE_PRESSED);
  }
}

// A wheel's notch scrolls a line, as on X11; a touchpad's or a free wheel's scrolling, which comes
// with no notches, moves the view as far as the fingers moved.
void Seat::OnPointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis,
                         wl_fixed_t value) {
  auto* self = static_cast<Seat*>(data);
  if (axis > WL_POINTER_AXIS_HORIZONTAL_SCROLL) return;
  // Taken and zeroed together, even if no window gets the scroll, so that notches count for one
  // axis event only. With 2 stored, this event scrolls 2 * kScrollLine pixels and its value is
  // ignored; with 0 stored, a value of 12.6 scrolls 13 pixels.
  const std::int32_t notches = std::exchange(self->notches_[axis], 0);
  const int pixels = notches != 0 ? notches * kScrollLine
                                  : static_cast<int>(std::lround(wl_fixed_to_double(value)));
  if (Toplevel* window = self->InputWindowOf(self->pointerFocus_)) {
    window->PointerScrolled(axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL, pixels);
  }
}

void Seat::OnPointerAxisDiscrete(void* data, wl_pointer*, std::uint32_t axis,
                                 std::int32_t discrete) {
  auto* self = static_cast<Seat*>(data);
  if (axis <= WL_POINTER_AXIS_HORIZONTAL_SCROLL) self->notches_[axis] = discrete;
}

void Seat::OnKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
  auto* self = static_cast<Seat*>(data);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self->keys_.UseKeymap(fd, size);
  // Closed for a format that is not used too, as the descriptor is the client's once received.
  close(fd);
}

void Seat::OnKeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                           wl_array*) {
  auto* self = static_cast<Seat*>(data);
  self->keyboardFocus_ = surface;
  if (Toplevel* window = self->WindowOf(surface)) window->KeyboardFocus(true);
}

void Seat::OnKeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  auto* self = static_cast<Seat*>(data);
  if (Toplevel* window = self->WindowOf(self->keyboardFocus_)) window->KeyboardFocus(false);
  self->keyboardFocus_ = nullptr;
}

void Seat::OnKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                 std::uint32_t state) {
  auto* self = static_cast<Seat*>(data);
  Toplevel* window = self->InputWindowOf(self->keyboardFocus_);
  if (window == nullptr) return;
  window->Key(self->keys_.Meaning(key), self->keys_.Plain(),
              state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

// Modifiers come in an event of their own, not with the key, so keys_ has to hold them for the
// OnKey calls that follow.
void Seat::OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                       std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  static_cast<Seat*>(data)->keys_.Modifiers(depressed, latched, locked, group);
}
