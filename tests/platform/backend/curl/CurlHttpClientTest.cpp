// The libcurl transport against the real studio server on loopback: form POSTs, GETs as
// bytes and textures, the failures a game meets (refused, server error, an answer over the
// cap), a shut-down that does not wait for a slow server, requests made while the worker opens
// libcurl, and a libcurl that is not there.
#include "platform/backend/curl/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "StudioServer.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/backend/curl/CurlLibrary.h"
#include "platform/backend/desktop/RuntimeLibrary.h"
#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"

namespace {

// A libcurl that opens only when the test lets it.
std::mutex gate;
std::condition_variable gateOpened;
// Guarded by `gate`. It is a global that outlives a test, so a test that needs the library held
// back has to set it to false first.
bool libraryMayOpen = false;

// Passed to the client as its loader. It blocks the thread that calls it until the flag is set,
// then loads the real libcurl. The condition is tested before the first wait, so a gate opened
// early is not missed, and again after each wake-up.
const CurlLibrary* HeldLoad(std::string& error) {
  std::unique_lock lock(gate);
  gateOpened.wait(lock, [] { return libraryMayOpen; });
  return CurlLibrary::Load(error);
}

// The flag changes under the lock; otherwise a waiter could test it, find it false, and go to
// sleep just after the notification had passed.
void SetLibraryMayOpen(bool may) {
  std::lock_guard lock(gate);
  libraryMayOpen = may;
  gateOpened.notify_all();
}

// A libcurl that is not installed: the real loader's error for a soname no system has.
const CurlLibrary* MissingLoad(std::string& error) {
  // Called for the message it leaves in `error`, which the last test expects to find in its
  // transfers. The null result is what tells the client that there is no library.
  RuntimeLibrary("libcurl", error).Open("libgrillory-absent-curl.so.4");
  return nullptr;
}

// Puts a real client behind the static Http calls and a real server beside it. Members are built
// before the constructor's body runs, so `client` exists when it is installed. They are destroyed
// in reverse: the client goes while the server is still up, and the log capture goes last.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  CurlHttpClientTest() { Http::Install(client.get()); }
  ~CurlHttpClientTest() override {
    // Http was given a plain pointer, so it has to let go of the client before the client is
    // destroyed.
    Http::Install(nullptr);
    Http::DeliverFinished();
  }

  // Waits up to 30 seconds for all pending transfers, not just this one. It uses EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  std::shared_ptr<HttpTransfer> Finished(std::shared_ptr<HttpTransfer> transfer) {
    EXPECT_TRUE(Http::WaitForAll(30));
    EXPECT_TRUE(transfer->isDone());
    return transfer;
  }

  std::string ConfigUrl() const { return server.baseUrl() + "ADN/Seladn.php"; }

  // Replaces the fixture's client with one that gets libcurl through `load`. Both tests that use
  // it do so before their first request, so the client destroyed here has no transfer under way.
  void UseClient(CurlHttpClient::Loader load) {
    client = std::make_unique<CurlHttpClient>(load);
    Http::Install(client.get());
  }

  LogCapture log;
  StudioServer server;
  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
};

TEST_F(CurlHttpClientTest, AFormPostSendsItsFieldsInOrderAndReadsTheAnswerAsText) {
  // The server picks its answer by the `bundle` field, so the space in this name has to survive
  // the trip for the configuration to be found.
  server.Config("com.wexly.test game", "<AdNetwork/>");
  // The last value contains & and =, which separate fields in a form body. Sent unescaped, it
  // would arrive as domain='a' and another field named b.
  const auto transfer = Finished(
      Http::PostForm(ConfigUrl(), {{"bundle", "com.wexly.test game"}, {"platform", "Android"}, {"domain", "a&b=c"}}));

  EXPECT_TRUE(transfer->succeeded()) << transfer->error();
  EXPECT_EQ(transfer->status(), 200);
  EXPECT_EQ(transfer->text(), "<AdNetwork/>");
  EXPECT_NE(server.Log().find("POST /GSrvrsControl/ADN/Seladn.php 200 bundle='com.wexly.test game' "
                              "platform='Android' domain='a&b=c' -> config/com.wexly.test game.xml"),
            std::string::npos)
      << server.Log();
  EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, AGetReadsBytesAndPictures) {
  // The length is given because the bytes include a zero; without it the string would end after
  // the first four.
  const std::string bytes("\x89PNG\0\x01\xff", 7);
  server.Promo("PromoVideos", "promo.mp4", bytes);
  TempDirectory scratch;
  // A real picture made on the spot, its sides unequal so that a swapped width and height would
  // show.
  Image picture(3, 2);
  std::string error;
  ASSERT_TRUE(picture.SavePng((scratch.Path() / "banner.png").string(), error)) << error;
  std::ifstream png(scratch.Path() / "banner.png", std::ios::binary);
  std::stringstream pngBytes;
  pngBytes << png.rdbuf();
  server.Promo("PromoImages", "banner.png", pngBytes.str());

  const auto video = Finished(Http::Get(server.baseUrl() + "ADN/PromoVideos/promo.mp4"));
  ASSERT_TRUE(video->succeeded()) << video->error();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(video->bytes().data()), video->bytes().size()), bytes);

  const auto image = Finished(Http::Get(server.baseUrl() + "ADN/PromoImages/banner.png"));
  const std::shared_ptr<Texture2D> texture = image->texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(video->texture(), nullptr) << "bytes that are no picture give no texture";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a picture"));
}

TEST_F(CurlHttpClientTest, FailuresEndTheTransferWithAnErrorAndAWarning) {
  server.Status("broken", 500);
  // An error status whose body is a whole configuration: the body is no answer.
  server.Config("broken",
                "<AdNetwork><interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>"
                "</AdNetwork>");
  // One byte over the limit, the smallest answer that has to be refused.
  server.Config("huge", std::string(Http::kDefaultMaxBytes + 1, 'x'));
  struct Case {
    const char* name;
    std::shared_ptr<HttpTransfer> transfer;
    long status;
    const char* error;
    const char* text;
  };
  // Port 9 of loopback has no listener: the connection is refused.
  const Case cases[] = {
      {"refused", Http::Get("http://127.0.0.1:9/GSrvrsControl/"), 0, "", ""},
      {"server error", Http::PostForm(ConfigUrl(), {{"bundle", "broken"}}), 500, "the server answered 500", ""},
      {"over the cap", Http::PostForm(ConfigUrl(), {{"bundle", "huge"}}), 200, "the rest was not read", ""},
      {"missing file", Http::Get(server.baseUrl() + "ADN/PromoImages/nothing.png"), 404, "the server answered 404", ""},
      {"not http", Http::Get("file:///etc/passwd"), 0, "", ""},
  };
  // All five requests were started while the array was being filled, so they run side by side and
  // one wait covers them.
  ASSERT_TRUE(Http::WaitForAll(30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.transfer->isDone());
    EXPECT_FALSE(c.transfer->succeeded());
    // Status 0 means that no HTTP answer came at all, as with the refused connection. The answer
    // over the cap keeps its 200, because the status arrives before the body; it still counts as
    // failed.
    EXPECT_EQ(c.transfer->status(), c.status);
    EXPECT_NE(c.transfer->error().find(c.error), std::string::npos) << c.transfer->error();
    EXPECT_EQ(c.transfer->text(), c.text);
    // The log has to carry the same error as the transfer, with the URL in front.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.transfer->request().url + ": " + c.transfer->error()));
  }
}

TEST_F(CurlHttpClientTest, ShuttingDownDoesNotWaitForASlowServer) {
  server.Delay("slow", 30);
  const auto transfer = Http::PostForm(ConfigUrl(), {{"bundle", "slow"}});
  // Shows that the request is still open after 0.2 seconds, so the shut-down below really meets a
  // transfer under way.
  EXPECT_FALSE(Http::WaitForAll(0.2));
  const auto before = std::chrono::steady_clock::now();
  // Taken out of Http first, then destroyed, so Http never holds a client that is gone.
  Http::Install(nullptr);
  client.reset();
  // Far below the server's 30 seconds: the client left the transfer rather than wait.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  // The client is gone already, yet its transfer still has to be reported as ended: whoever waits
  // on it gets an error and does not wait for ever.
  Http::DeliverFinished();
  ASSERT_TRUE(transfer->isDone());
  EXPECT_EQ(transfer->error(), "the HTTP client was shut down");
}

// PostForm has to return while the loader is blocked. Were the library opened on the calling
// thread, the first request would hang here, as the gate opens only further down.
TEST_F(CurlHttpClientTest, RequestsMadeWhileTheWorkerOpensLibcurlWaitAndAreAnswered) {
  SetLibraryMayOpen(false);
  UseClient(HeldLoad);
  server.Config("first", "<AdNetwork>1</AdNetwork>");
  server.Config("second", "<AdNetwork>2</AdNetwork>");
  const auto first = Http::PostForm(ConfigUrl(), {{"bundle", "first"}});
  const auto second = Http::PostForm(ConfigUrl(), {{"bundle", "second"}});
  // Up to the opening of the gate the checks are EXPECTs, so a failure cannot leave the test with
  // the worker still blocked in HeldLoad.
  EXPECT_FALSE(Http::WaitForAll(0.1)) << "the library is not open yet";
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(client->InFlight(), 2u);

  SetLibraryMayOpen(true);
  ASSERT_TRUE(Http::WaitForAll(30));
  ASSERT_TRUE(first->succeeded()) << first->error();
  ASSERT_TRUE(second->succeeded()) << second->error();
  EXPECT_EQ(first->text(), "<AdNetwork>1</AdNetwork>");
  EXPECT_EQ(second->text(), "<AdNetwork>2</AdNetwork>");
  // One more request through the same client, now that its library is open and the first two are
  // done.
  const auto later = Finished(Http::PostForm(ConfigUrl(), {{"bundle", "first"}}));
  EXPECT_TRUE(later->succeeded()) << later->error();
}

TEST_F(CurlHttpClientTest, WithoutLibcurlEveryTransferFailsSayingSoAndReachesNoServer) {
  UseClient(MissingLoad);
  // Made straight after the client, perhaps before the load has failed, while `after` is made once
  // a failure has been reported. Both have to end with the same error.
  const auto before = Http::PostForm(ConfigUrl(), {{"bundle", "any"}});
  ASSERT_TRUE(Http::WaitForAll(30));
  const auto after = Finished(Http::Get(server.baseUrl() + "ADN/PromoImages/banner.png"));
  for (const auto& transfer : {before, after}) {
    SCOPED_TRACE(transfer->request().url);
    ASSERT_TRUE(transfer->isDone());
    EXPECT_EQ(transfer->status(), 0);
    // Only the start is compared, because the text after the colon comes from the system's own
    // loader.
    EXPECT_EQ(transfer->error().rfind("HTTP is not available: cannot load libgrillory-absent-curl.so.4: ", 0), 0u)
        << transfer->error();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, transfer->request().url + ": " + transfer->error()));
  }
  EXPECT_EQ(client->InFlight(), 0u);
  EXPECT_EQ(Http::PendingCount(), 0u);
  // The first line break is also the last character, so the server's log is a single line and no
  // request reached it.
  EXPECT_EQ(server.Log().find('\n'), server.Log().size() - 1) << "only the address line: " << server.Log();
}

}  // namespace
