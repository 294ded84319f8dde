#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

// One owner for each raw handle the backend makes: whoever holds one of these gives the handle back
// to the system when it goes, on every path out, exceptions included.

struct DeleteGdiObject {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DeleteMemoryDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};

// A font or a bitmap of ours (CreateFontW, CreateCompatibleBitmap). Deleted while selected into
// a device context it would not be freed: a Selection around its use restores the old object
// before it goes.
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, DeleteGdiObject>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;
// A memory device context (CreateCompatibleDC).
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteMemoryDc>;

// The device context of a paint pass: BeginPaint, and EndPaint when it goes.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  ~PaintDc() { EndPaint(hwnd_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC Get() const { return dc_; }
  // What is to be painted, in client coordinates.
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// The screen's device context (GetDC(nullptr)), for measuring: released when it goes.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;

  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a device context for a while: the one it replaced is selected again
// when this goes.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A window of the system's class whose procedure is replaced by ours while an object of ours
// serves it, the object named by the window's GWLP_USERDATA. When this goes, the window's own
// procedure is given back and the object's name taken away, in that order and before the rest of
// the object goes: whatever the window receives after that (WM_DESTROY, WM_NCDESTROY, a late
// WM_GETOBJECT) is the system's alone, and never reaches an object that is being destroyed.
class Subclassing {
 public:
  Subclassing(HWND hwnd, WNDPROC proc, void* object) : hwnd_(hwnd) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  }
  ~Subclassing() {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
  Subclassing(const Subclassing&) = delete;
  Subclassing& operator=(const Subclassing&) = delete;

  // The window's own procedure, to which ours passes what it does not take.
  LRESULT CallOriginal(UINT msg, WPARAM wp, LPARAM lp) const {
    return CallWindowProcW(original_, hwnd_, msg, wp, lp);
  }

 private:
  HWND hwnd_;
  WNDPROC original_ = nullptr;
};

// One reference to a COM object, released when it goes.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  // Takes over the reference the caller holds.
  explicit ComRef(Interface* object) : object_(object) {}
  ~ComRef() { Reset(); }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Where a call that hands out a reference puts it; the one held before is released first.
  Interface** Receive() {
    Reset();
    return &object_;
  }
  // Gives the reference to the caller.
  Interface* Take() { return std::exchange(object_, nullptr); }
  void Reset() {
    if (Interface* object = std::exchange(object_, nullptr)) object->Release();
  }

 private:
  Interface* object_ = nullptr;
};
