/*
 * Checks how an application object names itself, reports errors and ends, with TestPlatform
 * standing in for the desktop. The tests that need a form let CreateForm fill a global form
 * pointer, which stays null when start-up fails. Reports land in platform.boxes or on stderr, and
 * Run then returns 1 for a failed start.
 */
#include "components/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "Quorvel1.h"
#include "Quorvel2.h"
#include "test_platform.h"

namespace {

// Directory and extension are dropped and the case is normalised, so QUORVEL3.bin reads Quorvel3.
TEST(Application, TitleComesFromTheExecutable) {
  TestPlatform platform("/usr/games/QUORVEL3.bin");
  EXPECT_EQ(platform.app.Title(), "Quorvel3");
}

TEST(Application, HandlerErrorsGoToTheDefaultReportAndTheProgramGoesOn) {
  TestPlatform platform("/usr/bin/Quorvel3");
  platform.app.CreateForm(Quorvel2::Form1);
  int clicks = 0;
  Quorvel2::Form1->BitBtn2->SetOnClick([&](TObject*) {
    ++clicks;
    throw std::runtime_error("Disk full");
  });
  Quorvel2::Form1->BitBtn2->Click();
  Quorvel2::Form1->BitBtn2->Click();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(platform.boxes.shown.size(), 2u);
  EXPECT_EQ(platform.boxes.shown[1].caption, "Quorvel3");
  // The thrown text has no full stop; the report adds it.
  EXPECT_EQ(platform.boxes.shown[1].text, "Disk full.");
}

// A timer refused while the form's design is applied escapes start-up.
TEST(Application, StartupFailureIsReportedAndRunEndsWithOne) {
  TestPlatform platform("/usr/bin/Quorvel");
  platform.clock.RefuseArming(true);
  platform.app.CreateForm(Quorvel1::Form1);
  EXPECT_EQ(Quorvel1::Form1, nullptr);
  ASSERT_EQ(platform.boxes.shown.size(), 1u);
  const RecordingBoxes::Box& box = platform.boxes.shown[0];
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_TRUE(box.waited);
  // Module name and address can differ between builds, so a pattern matches them.
  EXPECT_TRUE(std::regex_match(
      box.text, std::regex("Exception EOutOfResources in module [^ ]+ at [0-9A-F]{8}\\.\n"
                           "Not enough timers available\\.")))
      << box.text;
  EXPECT_EQ(platform.app.Run(), 1);
}

TEST(Application, FormVariableIsClearedWhenTheApplicationEnds) {
  {
    // The inner scope destroys the platform before the pointer is checked again.
    TestPlatform platform;
    platform.app.CreateForm(Quorvel2::Form1);
    ASSERT_NE(Quorvel2::Form1, nullptr);
  }
  EXPECT_EQ(Quorvel2::Form1, nullptr);
}

TEST(Application, NoDisplayIsOneClearLineAndExitCodeOne) {
  const char* saved = std::getenv("DISPLAY");
  // Copied, because unsetenv may invalidate the pointer getenv returned.
  const std::string restore = saved != nullptr ? saved : "";
  unsetenv("DISPLAY");
  TestPlatform platform("/usr/bin/Quorvel3");
  testing::internal::CaptureStderr();
  platform.app.Initialize();
  platform.app.CreateForm(Quorvel2::Form1);
  const std::string err = testing::internal::GetCapturedStderr();
  if (saved != nullptr) setenv("DISPLAY", restore.c_str(), 1);

  EXPECT_EQ(Quorvel2::Form1, nullptr);
  EXPECT_EQ(platform.app.Run(), 1);
  // Initialize and CreateForm together write a single line, so the failure is told once.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("Quorvel3: cannot open the X display"), std::string::npos) << err;
}

}  // namespace
