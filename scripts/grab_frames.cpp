// Records one X window for scripts/demo: grabs it over and over from a single connection and
// writes each frame that differs from the one before as a PPM file, printing "file microseconds"
// per frame and "end microseconds" last. A separate xwd process per frame costs 25-100 ms and
// leaves the moment of the grab uncertain by as much; here a grab takes a few milliseconds and is
// stamped with the middle of the XGetImage call, so the GIF's delays are the lamp's real timing.
//
// Usage: grab_frames WINDOW_ID SECONDS OUT_DIR
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// GIF players show a frame of under 20 ms for 100 ms, so a faster grab could only mislead.
constexpr auto kGrabInterval = std::chrono::milliseconds(20);

long long MicrosecondsSince(Clock::time_point start, Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t - start).count();
}

std::vector<unsigned char> Rgb(XImage* image) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<size_t>(image->width) * image->height * 3);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rgb.push_back((pixel & image->red_mask) >> 16);
      rgb.push_back((pixel & image->green_mask) >> 8);
      rgb.push_back(pixel & image->blue_mask);
    }
  }
  return rgb;
}

bool WritePpm(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WINDOW_ID SECONDS OUT_DIR\n", argv[0]);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const auto duration = std::chrono::duration<double>(std::atof(argv[2]));
  const std::string out_dir = argv[3];

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "grab_frames: cannot open the display\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.depth != 24) {
    std::fprintf(stderr, "grab_frames: window %s is not a 24-bit window\n", argv[1]);
    return 1;
  }

  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(duration);
  std::vector<unsigned char> previous;
  int frames = 0;
  for (Clock::time_point next = start; next < end;) {
    std::this_thread::sleep_until(next);
    const Clock::time_point before = Clock::now();
    // Paced from the grab itself: after a stall the next grab comes one interval later, not at
    // once.
    next = before + kGrabInterval;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    const Clock::time_point after = Clock::now();
    if (!image) {
      std::fprintf(stderr, "grab_frames: the window went away\n");
      return 1;
    }
    std::vector<unsigned char> rgb = Rgb(image);
    XDestroyImage(image);
    if (rgb == previous) continue;

    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.ppm", frames++);
    if (!WritePpm(out_dir + name, attributes.width, attributes.height, rgb)) {
      std::fprintf(stderr, "grab_frames: cannot write %s%s\n", out_dir.c_str(), name);
      return 1;
    }
    std::printf("%s%s %lld\n", out_dir.c_str(), name,
                MicrosecondsSince(start, before + (after - before) / 2));
    previous = std::move(rgb);
  }
  std::printf("end %lld\n", MicrosecondsSince(start, Clock::now()));
  XCloseDisplay(display);
  return 0;
}
