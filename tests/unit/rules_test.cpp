// The small rules the layer computes: colours, error texts, the title, the circle, scaling,
// placement and scrolling.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/circle.h"
#include "rules/colors.h"
#include "rules/error_text.h"
#include "rules/placement.h"
#include "rules/scaling.h"
#include "rules/scrolling.h"
#include "rules/title.h"

namespace {

// What every backend paints and says with: a plain colour's channels, red in the low byte; a
// colour whose top byte is 0xFF names an entry of the desktop's scheme by its low byte.
TEST(Colors, APlainColourIsRedGreenBlueFromTheLowByteASystemOneAnIndexInTheScheme) {
  struct Case {
    TColor color;
    bool system;
    ColorChannels channels;  // a plain colour's
    int index;               // a system colour's
  };
  const Case cases[] = {
      {clBlack, false, {0, 0, 0}, 0},
      {clRed, false, {255, 0, 0}, 0},
      {clLime, false, {0, 255, 0}, 0},
      {clGreen, false, {0, 128, 0}, 0},
      {clWhite, false, {255, 255, 255}, 0},
      {0x00FF0000, false, {0, 0, 255}, 0},
      {0x00123456, false, {0x56, 0x34, 0x12}, 0},
      {0xFE123456, false, {0x56, 0x34, 0x12}, 0},
      {clBtnFace, true, {}, 15},
      {clWindowText, true, {}, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSystemColor(c.color), c.system) << std::hex << c.color;
    if (c.system) {
      EXPECT_EQ(SchemeIndexOf(c.color), c.index) << std::hex << c.color;
    } else {
      const ColorChannels got = ChannelsOf(c.color);
      EXPECT_EQ(got, c.channels) << std::hex << c.color << ": " << int{got.red} << ","
                                 << int{got.green} << "," << int{got.blue};
    }
  }
}

TEST(ErrorText, FullStopOnlyAfterCharactersThatSortAfterIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"Not enough timers available", "Not enough timers available."},
      {"ends in a stop.", "ends in a stop."},
      {"", ""},
      {"question?", "question?."},  // '?' sorts after '.'
      {"bang!", "bang!"},           // '!' sorts before '.'
      {"dash-", "dash-"},
      {"slash/", "slash/."},
      {"digit 7", "digit 7."},
      {"caf\xC3\xA9", "caf\xC3\xA9."},  // a byte above 127 sorts after '.'
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(WithFullStop(message), shown) << message;
}

TEST(ErrorText, StartupReportNamesClassModuleAndAddress) {
  EXPECT_EQ(StartupErrorText("EOutOfResources", "Quorvel3", 0x1A2B, "Not enough timers available"),
            "Exception EOutOfResources in module Quorvel3 at 00001A2B.\n"
            "Not enough timers available.");
  // Here the message gets a stop whenever it lacks one, whatever its last character.
  EXPECT_EQ(StartupErrorText("E", "m", 0, "bang!"), "Exception E in module m at 00000000.\nbang!.");
  EXPECT_EQ(StartupErrorText("E", "m", 0, "done."), "Exception E in module m at 00000000.\ndone.");
  EXPECT_EQ(StartupErrorText("E", "m", 0xFFFFFFFFF, ""), "Exception E in module m at FFFFFFFF.\n.");
}

TEST(Title, FileNameCutAtItsFirstStopWithTheRestInLowerCase) {
  struct Case {
    PathSyntax syntax;
    std::string path, title;
  };
  const Case cases[] = {
      {PathSyntax::Posix, "/usr/bin/Quorvel3", "Quorvel3"},
      {PathSyntax::Posix, "./Quorvel", "Quorvel"},
      {PathSyntax::Posix, "QUORVEL.EXE", "Quorvel"},
      {PathSyntax::Posix, "/opt/x.y/qUORVEL3.tar.gz", "quorvel3"},
      {PathSyntax::Posix, "/a/.hidden", ""},
      {PathSyntax::Posix, "", ""},
      {PathSyntax::Posix, "<B>Bold&AMP;@C1", "<b>bold&amp;@c1"},
      // A backslash is part of a name on Linux, and a colon too.
      {PathSyntax::Posix, "/tmp/C:\\Dir\\Quorvel3.exe", "C:\\dir\\quorvel3"},
      {PathSyntax::Windows, "C:\\dir\\Quorvel3.exe", "Quorvel3"},
      {PathSyntax::Windows, "C:\\x.y/sub\\QUORVEL.EXE", "Quorvel"},
      {PathSyntax::Windows, "\\\\server\\share\\Odd NAME.1.exe", "Odd name"},
      {PathSyntax::Windows, "D:Quorvel.exe", "Quorvel"},
      {PathSyntax::Windows, "Quorvel3.exe", "Quorvel3"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleFromExecutable(c.path, c.syntax), c.title) << c.path;
}

TEST(Circle, SmallerSideCentredAlongTheOtherWithTheOffsetRoundedDown) {
  struct Case {
    int w, h, x, y, size;
  };
  const Case cases[] = {
      {81, 81, 0, 0, 81}, {73, 81, 0, 4, 73}, {81, 73, 4, 0, 73},
      {10, 15, 0, 2, 10}, {16, 9, 3, 0, 9},   {0, 5, 0, 2, 0},
  };
  for (const Case& c : cases) {
    const Square s = CircleBounds(c.w, c.h);
    EXPECT_EQ(s.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(s.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(s.size, c.size) << c.w << "x" << c.h;
  }
}

TEST(Scaling, FontFollowsTheScreenRoundedToNearest) {
  const std::pair<int, int> ppiToPixels[] = {{96, 11},  {72, 8},   {120, 14}, {144, 17},
                                             {192, 22}, {100, 11}, {105, 12}};
  for (const auto& [ppi, pixels] : ppiToPixels) EXPECT_EQ(FontPixelsFor(11, ppi), pixels) << ppi;
}

TEST(Scaling, TheFontChangesOnlyOnAScreenThatChangesItsSize) {
  struct Case {
    int designedPpi, screenPpi;
    std::optional<int> pixels;
  };
  const Case cases[] = {
      {96, 96, std::nullopt},  {96, 0, std::nullopt}, {96, -1, std::nullopt},
      {96, 100, std::nullopt},  // 11.46 rounds back to the designed 11
      {96, 144, 17},           {96, 72, 8},           {120, 120, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenFontPixels(11, c.designedPpi, c.screenPpi), c.pixels)
        << c.designedPpi << " on " << c.screenPpi;
  }
}

TEST(Scaling, EdgesScaleByTheTextHeightRatioRoundedToNearest) {
  EXPECT_TRUE(ScaleFor(13, 13).Identity());
  const LayoutScale grow = ScaleFor(16, 13);
  // Edges scale one by one, so a width can come out a pixel off its own scaled value.
  EXPECT_EQ(grow.Apply(120), 148);        // 147.69
  EXPECT_EQ(grow.Apply(201), 247);        // 247.38
  EXPECT_EQ(grow.Apply(32), 39);          // 39.38
  EXPECT_EQ(grow.Apply(305), 375);        // 375.38
  EXPECT_EQ(MulDivRounded(13, 1, 2), 7);  // halves round away from zero
  EXPECT_EQ(MulDivRounded(-13, 1, 2), -7);
}

TEST(Scaling, AControlsEdgesScaleOneByOneSoNeighboursStayNeighbours) {
  struct Case {
    Rect designed, scaled;
  };
  const LayoutScale grow = ScaleFor(16, 13);
  const Case cases[] = {
      {{120, 216, 81, 81}, {148, 266, 99, 100}},  // the lamp: its width and height differ now
      {{16, 384, 273, 25}, {20, 473, 336, 30}},   // Run
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      // Two controls that touch at x = 201 still touch, whatever each width rounds to.
      {{120, 0, 81, 10}, {148, 0, 99, 12}},
      {{201, 0, 32, 10}, {247, 0, 40, 12}},
  };
  for (const Case& c : cases) {
    const Rect r = grow.Apply(c.designed);
    EXPECT_EQ(r.x, c.scaled.x) << c.designed.x << "," << c.designed.y;
    EXPECT_EQ(r.y, c.scaled.y) << c.designed.x << "," << c.designed.y;
    EXPECT_EQ(r.w, c.scaled.w) << c.designed.x << "," << c.designed.y;
    EXPECT_EQ(r.h, c.scaled.h) << c.designed.x << "," << c.designed.y;
  }
  const Rect same = ScaleFor(13, 13).Apply(Rect{16, 384, 273, 25});
  EXPECT_EQ(same.w, 273);
}

TEST(Scaling, AHeightThatCouldNotBeMeasuredKeepsTheLayoutAsDesigned) {
  const std::pair<int, int> measuredAndDesigned[] = {{0, 13}, {-1, 13}, {16, 0}, {16, -2}, {0, 0}};
  for (const auto& [measured, designed] : measuredAndDesigned) {
    const LayoutScale scale = ScaleFor(measured, designed);
    EXPECT_TRUE(scale.Identity()) << measured << "/" << designed;
    EXPECT_EQ(scale.Apply(305), 305) << measured << "/" << designed;
  }
  EXPECT_EQ(MulDivRounded(305, 16, 0), 305);
}

TEST(Placement, AClientSizeInTheDesignWinsOverTheOuterSize) {
  struct Case {
    int width, height, clientWidth, clientHeight;
    DesignedSize size;
  };
  const Case cases[] = {
      {335, 538, 0, 0, {335, 538, false}},     // the random flasher: its outer rectangle
      {0, 0, 330, 454, {330, 454, true}},      // the alternating flasher: its client area
      {500, 600, 330, 454, {330, 454, true}},  // both: the client area, the layout's own
      {0, 0, 0, 0, {0, 0, false}},
  };
  for (const Case& c : cases) {
    const DesignedSize s = DesignedSizeOf(c.width, c.height, c.clientWidth, c.clientHeight);
    EXPECT_EQ(s.w, c.size.w) << c.width << "x" << c.height << ", client " << c.clientWidth;
    EXPECT_EQ(s.h, c.size.h) << c.width << "x" << c.height << ", client " << c.clientWidth;
    EXPECT_EQ(s.client, c.size.client)
        << c.width << "x" << c.height << ", client " << c.clientWidth;
  }
}

TEST(Placement, DesignedOuterSizeIncludesTheFrame) {
  const Rect r =
      ClientForOuter(476, 137, 335, 538, {.left = 1, .right = 1, .top = 20, .bottom = 5});
  EXPECT_EQ(r.x, 477);
  EXPECT_EQ(r.y, 157);
  EXPECT_EQ(r.w, 333);
  EXPECT_EQ(r.h, 513);
  const Rect bare = ClientForOuter(476, 137, 335, 538, {});
  EXPECT_EQ(bare.w, 335);
  EXPECT_EQ(bare.h, 538);
}

TEST(Placement, AFrameWithoutPublishedExtentsIsMeasuredFromWhereItStands) {
  struct Case {
    const char* name;
    Rect frame, client;
    FrameExtents extents;
  };
  const Case cases[] = {
      // twm: a 2-pixel X border all round and a title bar above.
      {"title and border", {474, 108, 339, 569}, {476, 137, 335, 538}, {2, 2, 29, 2}},
      {"no decoration", {10, 20, 330, 454}, {10, 20, 330, 454}, {0, 0, 0, 0}},
      {"uneven", {0, 0, 340, 480}, {4, 20, 330, 454}, {4, 6, 20, 6}},
  };
  for (const Case& c : cases) {
    const FrameExtents e = FrameAround(c.frame, c.client);
    EXPECT_EQ(e.left, c.extents.left) << c.name;
    EXPECT_EQ(e.right, c.extents.right) << c.name;
    EXPECT_EQ(e.top, c.extents.top) << c.name;
    EXPECT_EQ(e.bottom, c.extents.bottom) << c.name;
  }
}

TEST(Placement, CentredOnTheDesktopNeverAboveOrLeftOfIt) {
  struct Case {
    int desktopW, desktopH;
    FrameExtents frame;
    int x, y;
  };
  const Case cases[] = {
      {1280, 1024, {}, 475, 285},
      {1280, 1024, {.left = 1, .right = 1, .top = 20, .bottom = 5}, 475, 292},
      {1281, 1025, {}, 475, 285},                                          // half rounds down
      {300, 400, {.left = 1, .right = 1, .top = 20, .bottom = 5}, 1, 20},  // frame at (0, 0)
  };
  for (const Case& c : cases) {
    const Rect r = ClientCentred(c.desktopW, c.desktopH, 330, 454, c.frame);
    EXPECT_EQ(r.x, c.x) << c.desktopW;
    EXPECT_EQ(r.y, c.y) << c.desktopW;
    EXPECT_EQ(r.w, 330);
    EXPECT_EQ(r.h, 454);
  }
}

// The random flasher's visible components reach 305 across and 425 down; its bars are 17 broad.
TEST(Scrolling, BarsShowOnlyWhileTheClientAreaIsSmallerThanTheComponents) {
  struct Case {
    int w, h;
    bool horizontal, vertical;
    int viewW, viewH;
  };
  const Case cases[] = {
      {335, 538, false, false, 335, 538}, {305, 425, false, false, 305, 425},  // just large enough
      {304, 538, true, false, 304, 521},  {335, 424, false, true, 318, 424},
      {304, 430, true, true, 287, 413},  // the horizontal bar takes the room the bottom needed
      {310, 424, true, true, 293, 407},  // and the vertical bar the room the right edge needed
      {200, 300, true, true, 183, 283},
  };
  for (const Case& c : cases) {
    const ScrollView v = ScrollFor(c.w, c.h, 305, 425, 17, 0, 0);
    EXPECT_EQ(v.horizontal, c.horizontal) << c.w << "x" << c.h;
    EXPECT_EQ(v.vertical, c.vertical) << c.w << "x" << c.h;
    EXPECT_EQ(v.viewW, c.viewW) << c.w << "x" << c.h;
    EXPECT_EQ(v.viewH, c.viewH) << c.w << "x" << c.h;
  }
}

TEST(Scrolling, TheRangeReachesTheRightAndBottomEdgesOfTheVisibleComponents) {
  struct Case {
    const char* name;
    std::vector<Rect> visible;
    int w, h;
  };
  const Case cases[] = {
      // The random flasher's lamp and Run button.
      {"lamp and button", {{120, 216, 81, 81}, {16, 400, 289, 25}}, 305, 425},
      {"one control", {{10, 20, 30, 40}}, 40, 60},
      {"right and bottom from different controls", {{0, 90, 10, 10}, {90, 0, 10, 10}}, 100, 100},
      {"nothing visible", {}, 0, 0},
      // Above or left of the origin, a component extends the range no further than its edge.
      {"partly off the origin", {{-10, -10, 15, 15}}, 5, 5},
  };
  for (const Case& c : cases) {
    const Extent e = ContentExtent(c.visible);
    EXPECT_EQ(e.w, c.w) << c.name;
    EXPECT_EQ(e.h, c.h) << c.name;
  }
}

TEST(Scrolling, TheViewStaysWithinTheRangeAndComesBackWhenTheAreaGrows) {
  const ScrollView small = ScrollFor(200, 300, 305, 425, 17, 1000, 1000);
  EXPECT_EQ(small.maxX, 305 - 183);
  EXPECT_EQ(small.maxY, 425 - 283);
  EXPECT_EQ(small.x, small.maxX);
  EXPECT_EQ(small.y, small.maxY);
  // Grown while scrolled to the far end: nothing is out of sight, so the view is back at 0.
  const ScrollView grown = ScrollFor(335, 538, 305, 425, 17, small.x, small.y);
  EXPECT_EQ(grown.x, 0);
  EXPECT_EQ(grown.y, 0);
  // Grown only partly: the view keeps as much of its position as the new range allows.
  const ScrollView partly = ScrollFor(250, 400, 305, 425, 17, small.x, small.y);
  EXPECT_EQ(partly.x, 305 - 233);
  EXPECT_EQ(partly.y, 425 - 383);
  EXPECT_EQ(ScrollFor(200, 300, 305, 425, 17, -5, -5).x, 0);
  // Nothing visible to scroll to: no bars however small the area.
  const ScrollView empty = ScrollFor(10, 10, 0, 0, 17, 3, 3);
  EXPECT_FALSE(empty.horizontal || empty.vertical);
  EXPECT_EQ(empty.x, 0);
}

}  // namespace
