// Failing every transfer of a run without a network.
#include "platform/net/OfflineHttpClient.h"

void OfflineHttpClient::Start(std::uint64_t id, const HttpRequest&) {
  failed.push_back({id, HttpResult{0, "", "no network"}});
}

void OfflineHttpClient::TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) {
  for (auto& transfer : failed) finished.push_back(std::move(transfer));
  failed.clear();
}
