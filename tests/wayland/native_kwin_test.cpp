// Both programs natively under a headless kwin_wayland, which draws the windows' frames itself and
// tells each surface the scale it prefers, fractional ones too (wp_fractional_scale_v1). It offers
// tests neither screen reading nor input: what the programs tell kwin is the probe (WAYLAND_DEBUG).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "compositor.h"
#include "process.h"
#include "programs.h"
#include "protocol_log.h"
#include "wait.h"
#include "window_log.h"

namespace native {

// As a failure message names it.
std::ostream& operator<<(std::ostream& out, const ShownBuffer& b) {
  return out << b.bufferW << "x" << b.bufferH << " at buffer scale " << b.bufferScale
             << ", viewport " << b.viewW << "x" << b.viewH << ", preferred " << b.preferred120
             << "/120";
}

}  // namespace native

namespace {

using e2e::AlternatingFlasher;
using e2e::Program;
using e2e::RandomFlasher;
using namespace native;
using namespace support;

// An output's scale, and what kwin prefers for a surface on it.
struct Scale {
  double factor;
  int n120;
};

std::string Described(const std::vector<ShownBuffer>& shown) {
  std::ostringstream out;
  for (const ShownBuffer& b : shown) out << "\n  " << b;
  return shown.empty() ? " none" : out.str();
}

// The decoration mode kwin last gave any toplevel: 2 is server side.
int DecorationMode(const ProtocolLog& log) {
  int mode = 0;
  for (const ProtocolMessage& m : log.Messages()) {
    if (!m.request && m.object.starts_with("zxdg_toplevel_decoration_v1@") &&
        m.name == "configure" && m.args.size() == 1) {
      mode = Number(m.args[0]);
    }
  }
  return mode;
}

class NativeKwin : public testing::TestWithParam<Scale> {
 protected:
  void SetUp() override {
    kwin_ = std::make_unique<Compositor>(CompositorOptions{
        .name = "kwin_wayland", .fractionalScale = GetParam().factor, .xwayland = false});
  }

  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "kwin: " << kwin_->State();
  }

  Process& Start(const Program& program) {
    Launch launch{.path = program.executable, .env = kwin_->WaylandEnvironment()};
    launch.env["WAYLAND_DEBUG"] = "1";
    programs_.push_back(std::make_unique<Process>(launch));
    return *programs_.back();
  }

  // The window is drawn at kwin's scale for it: a buffer of the logical size times the scale,
  // rounded, whose pixels the viewport maps one to one onto the screen's, never one drawn at a
  // smaller scale and enlarged (a buffer scale other than 1).
  void ExpectDrawnAtTheScale(Process& program, const std::string& caption, int logicalW,
                             int logicalH) {
    const Scale scale = GetParam();
    const int wantW = static_cast<int>(logicalW * scale.factor + 0.5);
    const int wantH = static_cast<int>(logicalH * scale.factor + 0.5);
    std::vector<ShownBuffer> shown;
    const bool drawn = WaitUntil([&] {
      const ProtocolLog log(program.Stderr());
      const std::optional<FirstPicture> window = FirstPictureOf(log, caption);
      if (window) shown = BuffersShown(log, window->surface);
      return !program.Running() || (!shown.empty() && shown.back().preferred120 == scale.n120 &&
                                    shown.back().bufferW == wantW && shown.back().bufferH == wantH);
    });
    EXPECT_TRUE(drawn && program.Running())
        << "\"" << caption << "\" never showed a " << wantW << "x" << wantH << " buffer at "
        << scale.n120 << "/120; it showed:" << Described(shown) << "\nthe program "
        << program.Describe() << ", it said: " << Said(program);
    if (shown.empty()) return;
    EXPECT_EQ(shown.back().viewW, logicalW) << shown.back();
    EXPECT_EQ(shown.back().viewH, logicalH) << shown.back();
    for (const ShownBuffer& b : shown) EXPECT_EQ(b.bufferScale, 1) << b;
  }

  std::unique_ptr<Compositor> kwin_;
  std::vector<std::unique_ptr<Process>> programs_;
};

TEST_P(NativeKwin, BothProgramsDrawAtTheScaleKwinPrefersInFramesOfKwins) {
  Process& random = Start(RandomFlasher());
  Process& alternating = Start(AlternatingFlasher());
  ExpectDrawnAtTheScale(random, RandomFlasher().caption, 327, 511);
  ExpectDrawnAtTheScale(alternating, AlternatingFlasher().caption, 330, 454);
  for (const auto& [program, p] :
       {std::pair{&random, &RandomFlasher()}, std::pair{&alternating, &AlternatingFlasher()}}) {
    const ProtocolLog log(program->Stderr());
    EXPECT_EQ(DecorationMode(log), 2) << p->caption << ": kwin was to draw the frame";
    const std::optional<FirstPicture> window = FirstPictureOf(log, p->caption);
    if (window) {
      EXPECT_EQ(window->frameParts, 0) << p->caption << ": libdecor drew a frame too";
    }
    EXPECT_EQ(Said(*program), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, NativeKwin, testing::Values(Scale{1.5, 180}, Scale{2, 240}),
                         [](const testing::TestParamInfo<Scale>& info) {
                           return "At" + std::to_string(info.param.n120) + "of120";
                         });

}  // namespace
