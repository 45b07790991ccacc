// The HTTP client of a run without a network, installed explicitly in its place: every
// transfer fails at the next delivery ("no network").
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/net/Http.h"

class OfflineHttpClient final : public HttpClient {
 public:
  void Start(std::uint64_t id, const HttpRequest& request) override;
  void TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) override;
  std::size_t InFlight() const override { return 0; }

 private:
  std::vector<std::pair<std::uint64_t, HttpResult>> failed;
};
