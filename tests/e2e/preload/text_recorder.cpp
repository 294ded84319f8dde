// Preloaded into a program under test, this writes down every run of text the program hands to
// Xft for drawing, one line per call, in UTF-8, to the file named by TEXT_RECORDER_FILE. FLTK draws
// every line of a label or a message with one such call, so the file shows exactly which text went
// to the screen, which no pixel comparison could say as plainly.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Xft's types are opaque here: the call is only passed on, so the header is not needed.
using DrawString32 = void (*)(void*, const void*, void*, int, int, const unsigned int*, int);

void AppendUtf8(std::string& out, unsigned int c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Opened as the program loads: a test may later take away the program's free file descriptors.
int recordFd = -1;

__attribute__((constructor)) void OpenRecord() {
  const char* path = std::getenv("TEXT_RECORDER_FILE");
  if (path != nullptr) recordFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void Record(const unsigned int* text, int length) {
  if (recordFd < 0) return;
  std::string line;
  for (int i = 0; i < length; ++i) AppendUtf8(line, text[i]);
  line += '\n';
  // One write per line with O_APPEND keeps lines whole even if the reader looks mid-way.
  const ssize_t written = write(recordFd, line.data(), line.size());
  static_cast<void>(written);
}

}  // namespace

extern "C" void XftDrawString32(void* draw, const void* color, void* font, int x, int y,
                                const unsigned int* text, int length) {
  Record(text, length);
  static const auto real = reinterpret_cast<DrawString32>(dlsym(RTLD_NEXT, "XftDrawString32"));
  real(draw, color, font, x, y, text, length);
}
