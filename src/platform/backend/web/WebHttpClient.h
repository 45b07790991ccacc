// The HTTP transport on the browser's fetch. The browser runs the transfer and calls back on
// the page's thread between frames; finished results wait here for Http::DeliverFinished.
// The browser verifies certificates and applies the page's cross-origin rules; a whole
// transfer gives up after Http::kTotalTimeoutSeconds (the browser has no separate connect
// time-out), and an answer longer than the request's maxBytes is cut off while it arrives.
// Destroying the client aborts what is in flight, without waiting.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/net/Http.h"

class WebHttpClient final : public HttpClient {
 public:
  WebHttpClient();
  ~WebHttpClient() override;

  void Start(std::uint64_t id, const HttpRequest& request) override;
  void TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) override;
  std::size_t InFlight() const override { return running.size(); }

  // From the page: a transfer ended with a status (0 when no answer came), its body and an
  // error ("" on success).
  void Finished(std::uint64_t id, HttpResult result);

 private:
  std::set<std::uint64_t> running;
  std::vector<std::pair<std::uint64_t, HttpResult>> done;
};
