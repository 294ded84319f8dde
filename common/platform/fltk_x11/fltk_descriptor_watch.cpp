/*
 * Hands descriptors to FLTK's event loop, which calls back when one is readable.
 */
#include "platform/fltk_x11/fltk_descriptor_watch.h"

#include <FL/Fl.H>

void FltkDescriptorWatch::Add(int fd, Readable readable, void* data) {
  Fl::add_fd(fd, FL_READ, readable, data);
}

void FltkDescriptorWatch::Remove(int fd) {
  Fl::remove_fd(fd);
}
