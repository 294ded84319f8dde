/*
 * Questions a running sway through short-lived helper programs started in the compositor's own
 * Wayland environment: a Python script for the window list, grim for pixels, swaymsg for commands.
 * Each helper gets up to kPatience to finish, and its output counts only if it exits with 0. A
 * helper that fails shows in the return value: an empty list, an image of impossible colours, or
 * false.
 */
#include "sway_probe.h"

#include <sstream>

#include "process.h"
#include "wait.h"

namespace support {

namespace {

std::map<std::string, std::optional<std::string>> Env(Compositor& sway) {
  return sway.WaylandEnvironment();
}

// A binary PPM (P6) with 255 as its largest value, as grim writes it.
std::optional<std::vector<Rgb>> ParsePpm(const std::string& data, int w, int h) {
  std::istringstream in(data);
  std::string magic;
  int width = 0;
  int height = 0;
  int most = 0;
  in >> magic >> width >> height >> most;
  in.get();  // the one whitespace before the pixels
  if (magic != "P6" || width != w || height != h || most != 255) return std::nullopt;
  // The pixels begin where the header reading stopped. For a 2x1 image, "P6\n2 1\n255\n" takes 11
  // bytes, so start is 11 and the data must hold at least 11 + 6 = 17 bytes.
  const std::size_t start = static_cast<std::size_t>(in.tellg());
  if (data.size() < start + static_cast<std::size_t>(w * h * 3)) return std::nullopt;
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(w * h));
  for (std::size_t i = start; i < start + static_cast<std::size_t>(w * h * 3); i += 3) {
    // Plain char may be signed, and a byte of 0xFF would then arrive as -1 instead of 255.
    pixels.push_back({static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1]),
                      static_cast<unsigned char>(data[i + 2])});
  }
  return pixels;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SwayView& view) {
  return out << "\"" << view.appId << "\" \"" << view.title << "\" " << view.shell << " pid "
             << view.pid << " " << view.client << (view.floating ? " floating" : " tiled")
             << (view.focused ? " focused" : "");
}

std::vector<SwayView> SwayViews(Compositor& sway) {
  Process probe(Launch{.path = "python3", .args = {SWAY_VIEWS_SCRIPT}, .env = Env(sway)});
  std::vector<SwayView> views;
  // A failed probe returns the same empty list as a sway with no views, so a caller cannot tell
  // the two apart.
  if (!probe.WaitForExit(kPatience) || probe.ExitCode() != 0) return views;
  std::istringstream lines(probe.Stdout());
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    SwayView view;
    std::string pid, rect, floating, focused;
    // Seven tab-separated fields are read in the order the script prints them; tabs let a title
    // keep its spaces.
    std::getline(fields, view.appId, '\t');
    std::getline(fields, view.title, '\t');
    std::getline(fields, view.shell, '\t');
    std::getline(fields, pid, '\t');
    std::getline(fields, rect, '\t');
    std::getline(fields, floating, '\t');
    std::getline(fields, focused, '\t');
    // std::stoi throws on a field that holds no number, so the script has to print a pid for every
    // view.
    view.pid = std::stoi(pid);
    std::istringstream(rect) >> view.client.x >> view.client.y >> view.client.w >> view.client.h;
    view.floating = floating == "floating";
    view.focused = focused == "focused";
    views.push_back(view);
  }
  return views;
}

std::string Describe(const std::vector<SwayView>& views) {
  if (views.empty()) return " no views";
  std::ostringstream out;
  for (const SwayView& view : views) out << "\n  " << view;
  return out.str();
}

Image GrabOutput(Compositor& sway, const Rect& area, int scale) {
  const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                               std::to_string(area.w) + "x" + std::to_string(area.h);
  // The size grim's picture must have: at scale 2 an area of 300x200 at 10,20 becomes 600x400 at
  // 20,40. ParsePpm refuses any other size.
  const Rect image{area.x * scale, area.y * scale, area.w * scale, area.h * scale};
  Process grim(Launch{.path = "grim",
                      .args = {"-g", geometry, "-s", std::to_string(scale), "-t", "ppm", "-"},
                      .env = Env(sway)});
  std::optional<std::vector<Rgb>> pixels;
  if (grim.WaitForExit(kPatience) && grim.ExitCode() == 0) {
    pixels = ParsePpm(grim.Stdout(), image.w, image.h);
  }
  // ParsePpm yields only components from 0 to 255, so -1 cannot be mistaken for a grabbed colour.
  // The image keeps its expected size even when the grab failed.
  if (!pixels) pixels.emplace(static_cast<std::size_t>(image.w * image.h), Rgb{-1, -1, -1});
  return Image(image, std::move(*pixels));
}

bool SwayCommand(Compositor& sway, const std::string& command) {
  Process swaymsg(Launch{.path = "swaymsg", .args = {command}, .env = Env(sway)});
  return swaymsg.WaitForExit(kPatience) && swaymsg.ExitCode() == 0;
}

}  // namespace support
