// The HTTP front without a transport: what a build without network support sees, and the
// form encoding every backend sends.
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

TEST(Http, WithoutAClientATransferFailsAtTheNextDelivery) {
  LogCapture log;
  const auto transfer = Http::Get("http://127.0.0.1:9/");
  EXPECT_FALSE(transfer->isDone());
  Http::DeliverFinished();
  ASSERT_TRUE(transfer->isDone());
  EXPECT_EQ(transfer->error(), "no HTTP client");
}

TEST(Http, FormEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Http::FormEncode("com.wexly-games_1*"), "com.wexly-games_1*");
  EXPECT_EQ(Http::FormEncode("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(Http::FormEncode(""), "");
}

}  // namespace
