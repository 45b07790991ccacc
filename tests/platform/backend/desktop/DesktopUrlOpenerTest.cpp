// Opening addresses on the desktop: the opener gets the whole address as its one argument
// whatever it contains, option-like addresses are refused, and a missing opener is an error.
#include "platform/backend/desktop/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempDirectory.h"

namespace {

TEST(DesktopUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  TempDirectory dir;
  const auto opener = dir.Path() / "opener";
  const auto seen = dir.Path() / "seen";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\nmv '"
                        << seen.string() << ".part' '" << seen.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // A shell would split this at the space and the semicolon, create `owned` through touch, and run
  // id.
  const std::string url = "https://example.com/a b?x=1;touch '" + (dir.Path() / "owned").string() + "'&y=$(id)";
  std::string error;
  ASSERT_TRUE(DesktopUrlOpener::Open(url, error, opener.string())) << error;
  // Open does not report when the opener has finished, so the test looks every 10 ms, 200 times:
  // about 2 seconds at most.
  for (int i = 0; i < 200 && !std::filesystem::exists(seen); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(seen);
  const std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "owned"));
}

TEST(DesktopUrlOpener, RefusesOptionLikeAddressesAndReportsAMissingOpener) {
  std::string error;
  // An opener would take this as an option of its own and not as something to open.
  EXPECT_FALSE(DesktopUrlOpener::Open("--help", error));
  EXPECT_NE(error.find("not an address"), std::string::npos) << error;
  EXPECT_FALSE(DesktopUrlOpener::Open("", error));
  // The failed start has to come back through Open's own result.
  EXPECT_FALSE(DesktopUrlOpener::Open("https://example.com", error, "grillory-no-such-opener"));
  EXPECT_NE(error.find("cannot start grillory-no-such-opener"), std::string::npos) << error;
}

}  // namespace
