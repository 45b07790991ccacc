// The program maps the HTTP and TLS stack and the video decoder's libraries only when it first
// needs them: the eating scene, which fetches nothing and plays no video, never loads them,
// while the game scene loads libcurl for the studio library's first fetch. What the dynamic
// loader opened is read from its own report (LD_DEBUG=libs), for the real program.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "Scenario.h"

namespace {

class LazyLibraries : public ScenarioTest {
 protected:
  // The loader's report of a run of `script` with `args`.
  std::string LoaderReport(const std::string& script, const std::vector<std::string>& args) {
    setenv("LD_DEBUG", "libs", 1);
    const GrilloryProcess::Result run = Play(script, args);
    unsetenv("LD_DEBUG");
    EXPECT_EQ(run.status, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    return run.err;
  }
  static bool Opened(const std::string& report, const std::string& library) {
    return report.find("calling init: ") != std::string::npos && report.find("/" + library) != std::string::npos;
  }
};

}  // namespace

TEST_F(LazyLibraries, TheEatingSceneNeverLoadsTheHttpStackOrTheVideoDecoder) {
  const std::string report =
      LoaderReport("wait 0.5\ntap 300 500\nwait 0.5\nquit\n", {"--headless", "--scene", "eating"});
  ASSERT_TRUE(Opened(report, "libc.so.6")) << "the loader's report is read";
  for (const char* library :
       {"libcurl.so.4", "libcurl-gnutls.so.4", "libgnutls.so", "libssl.so", "libavformat.so", "libavcodec.so"})
    EXPECT_FALSE(Opened(report, library)) << library;
}

TEST_F(LazyLibraries, TheStudioLibrarysFirstFetchLoadsLibcurl) {
  AnsweredBefore();
  const std::string report =
      LoaderReport("wait 2\nwaithttp\nwait 0.1\nquit\n", {"--headless", "--set", kOfflineStudio});
  // The installer brings libcurl on GnuTLS, which is taken before the one on OpenSSL.
  EXPECT_TRUE(Opened(report, "libcurl-gnutls.so.4"));
  EXPECT_FALSE(Opened(report, "libcurl.so.4"));
  EXPECT_FALSE(Opened(report, "libavformat.so")) << "no video was played";
}
