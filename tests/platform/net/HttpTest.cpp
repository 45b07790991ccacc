// The HTTP front without a transport: no client installed is an error, the offline client of
// a run without a network fails each transfer; and the form encoding every backend sends.
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/net/OfflineHttpClient.h"

namespace {

TEST(Http, WithoutAClientARequestIsAnError) {
  EXPECT_THROW(Http::Get("http://127.0.0.1:9/"), std::logic_error);
  EXPECT_EQ(Http::PendingCount(), 0u) << "nothing is left waiting for a client";
}

TEST(Http, OfflineATransferFailsAtTheNextDelivery) {
  LogCapture log;
  OfflineHttpClient offline;
  Http::Install(&offline);
  const auto transfer = Http::Get("http://127.0.0.1:9/");
  EXPECT_FALSE(transfer->isDone());
  Http::DeliverFinished();
  ASSERT_TRUE(transfer->isDone());
  EXPECT_EQ(transfer->error(), "no network");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "HTTP GET http://127.0.0.1:9/: no network"));
  Http::Install(nullptr);
}

TEST(Http, FormEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Http::FormEncode("com.wexly-games_1*"), "com.wexly-games_1*");
  EXPECT_EQ(Http::FormEncode("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(Http::FormEncode(""), "");
}

}  // namespace
