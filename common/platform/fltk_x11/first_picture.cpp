#include "platform/fltk_x11/first_picture.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

FirstPicture::~FirstPicture() {
  if (picture_ != 0) fl_delete_offscreen(picture_);
}

void FirstPicture::Set(Fl_Window& window, const std::function<void()>& draw) {
  if (!window.shown()) return;
  // A window hidden before it ever drew has left its picture behind.
  if (picture_ != 0) fl_delete_offscreen(picture_);
  // FLTK's drawing context exists once a window has been made current.
  window.make_current();
  picture_ = fl_create_offscreen(window.w(), window.h());
  const uchar damage = window.damage();
  fl_begin_offscreen(picture_);
  window.clear_damage(FL_DAMAGE_ALL);
  draw();
  fl_end_offscreen();
  // The first paint still paints everything.
  window.clear_damage(damage | FL_DAMAGE_ALL);
  XSetWindowBackgroundPixmap(fl_display, fl_xid(&window), picture_);
}

void FirstPicture::Drop(Fl_Window& window) {
  if (picture_ == 0) return;
  if (window.shown()) XSetWindowBackgroundPixmap(fl_display, fl_xid(&window), None);
  fl_delete_offscreen(picture_);
  picture_ = 0;
}
