/*
 * Prints an error to stderr as its caption, a colon and its text; ShowErrorAndWait does not wait.
 */
#include "platform/wayland/stderr_boxes.h"

#include <cstdio>

void StderrBoxes::ShowError(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void StderrBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  ShowError(caption, text);
}
