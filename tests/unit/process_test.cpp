// The test support's child process, where it meets the system's limits.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "process.h"

namespace {

// With exactly one descriptor free the first capture file is made and the second is refused. A
// process that could not be started must give that one back, or every later test that opens a
// file finds the table full.
TEST(Process, ThatCannotCaptureItsOutputLeavesNoDescriptorBehind) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> filler;
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
  ASSERT_FALSE(filler.empty());
  close(filler.back());
  filler.pop_back();

  EXPECT_THROW(support::Process(support::Launch{.path = "true"}), std::runtime_error);
  const int freed = open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(freed, 0) << "the descriptor the first capture file took is still open";

  if (freed >= 0) close(freed);
  for (int fd : filler) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
