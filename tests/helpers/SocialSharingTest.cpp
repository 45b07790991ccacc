// SocialSharing keeps one instance for the run, logs each report through the library's
// logger and runs the callback after it; without a callback it only logs.
#include "helpers/SocialSharing.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(SocialSharing, LogsEachReportThenRunsTheCallback) {
  LogCapture log;
  SocialSharing* sharing = SocialSharing::Instance();
  EXPECT_EQ(SocialSharing::Instance(), sharing);
  sharing->socialSharingSuccessCallback = nullptr;
  sharing->HandleOnShareIntentCallback(false, "com.example.chat");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "CallBack , [HandleOnShareIntentCallback] False com.example.chat"));

  std::vector<std::string> order;
  sharing->socialSharingSuccessCallback = [&] { order.push_back(log.Lines().back().text); };
  sharing->HandleOnShareIntentCallback(true, "mail");
  ASSERT_EQ(order.size(), 1u);
  EXPECT_NE(order[0].find("True mail"), std::string::npos) << "the callback runs after the line is written";
  sharing->socialSharingSuccessCallback = nullptr;
}
