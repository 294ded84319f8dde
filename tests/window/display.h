#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry.h"
#include "pixels.h"
#include "rules/colors.h"
#include "wait.h"

class Fl_Window;
class Fl_Widget;

// What the test display shows and what the user does to it, for windows of this process. Every
// coordinate is in the window's client area, as the form's layout gives it.

using support::Image;
using support::Point;
using support::Rgb;
using support::WindowId;

// The centre of a widget, in its window's client coordinates.
Point CentreOf(const Fl_Widget& widget);

// A plain colour's red, green and blue.
Rgb RgbOf(TColor plain);

// Closes the toolkit's link to the display, which must go before the server does.
void CloseDisplay();

// Lets the toolkit handle everything the server has for it and paint what is damaged.
void Settle();

// Settles until the condition holds; false if it does not within the time allowed.
bool SettleUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = support::kPatience);

// Shows the window, waits until it is on screen and painted, and gives it the keyboard focus as a
// window manager does when it activates a newly mapped window.
void ShowAndActivate(Fl_Window& window);

// Gives the keyboard focus to the window, or takes it away to the desktop.
void Activate(Fl_Window& window);
void Deactivate();

// Resizes the window from outside, as the user dragging its frame does, and waits until the
// toolkit has laid it out at the new size.
void ResizeClient(Fl_Window& window, int w, int h);

// The window's client area as it stands on the screen once the toolkit has painted, read back from
// the root window.
Image Snapshot(Fl_Window& window);

// The window's own pixels once the server has painted its background over all of it, as it does
// when the window becomes viewable; the toolkit handles nothing meanwhile.
Image BackgroundOf(Fl_Window& window);

// A property of the window as the desktop reads it: text (each string of a list ends in '\0'), or
// 32-bit numbers.
std::string TextProperty(Fl_Window& window, const char* name);
std::vector<unsigned long> NumberProperty(Fl_Window& window, const char* name);

// The number the server gives the atom of that name.
long AtomOf(const char* name);

// A client message of 32-bit numbers to the window, as a window manager sends one.
void SendMessage(Fl_Window& window, const char* type, const std::vector<long>& numbers);

// What an X sync counter holds now.
std::int64_t CounterValue(unsigned long counter);

// An X keysym, as <X11/keysym.h> names them. Test files leave Xlib's own headers out: their macros
// (None, Below, Status...) clash with ordinary names.
using KeySymbol = unsigned long;

// Keyboard, through the X server's test extension: the key goes down and up with the modifiers
// (Shift_L, Control_L, Alt_L) held around it.
void PressKey(KeySymbol key, const std::vector<KeySymbol>& modifiers = {});

// Holds the key down until the toolkit has had that many repeats of it, or the patience has run
// out, and lets it go. Returns the repeats that reached the toolkit: on a display that repeats no
// keys, none.
int HoldKey(KeySymbol key, int repeats);

// Mouse, through the same extension.
void MoveMouse(Fl_Window& window, int x, int y);
void MouseButton(bool down);
void Click(Fl_Window& window, int x, int y);

// How many X events for the window the toolkit read while the action ran and the window was shown:
// each passed every handler registered for such events.
int EventsFor(Fl_Window& window, const std::function<void()>& action);

// The X window behind a shown window; 0 while it has none.
WindowId XWindowOf(Fl_Window& window);

// Whether the X server still has the window, as any client would find it.
bool OnServer(WindowId window);
