// The HTTP front: form encoding, the table of pending transfers and their hand-over on
// the main thread.
#include "platform/net/Http.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"

namespace {
// Tracks each request from its start until its result is handed over. Start gives it an id, files
// the transfer under that id in the pending table and passes the request to the client.
// DeliverFinished later collects results by id, takes the transfers out of the table and finishes
// them. These variables have no lock, so everything that touches them belongs on the main thread.
HttpClient* client = nullptr;
std::uint64_t nextId = 1;
std::map<std::uint64_t, std::shared_ptr<HttpTransfer>> pending;
// Transfers cut off by a client's removal; they fail at the next delivery.
std::vector<std::pair<std::uint64_t, HttpResult>> unstarted;

std::shared_ptr<HttpTransfer> Start(HttpRequest request) {
  if (!client) throw std::logic_error("no HTTP client is installed: " + request.url + " could not be requested");
  auto transfer = std::make_shared<HttpTransfer>(std::move(request));
  const std::uint64_t id = nextId++;
  pending[id] = transfer;
  // The request now lives in the transfer, which the pending table keeps alive even if the caller
  // drops its pointer.
  client->Start(id, transfer->request());
  return transfer;
}

const char* MethodName(HttpRequest::Method method) { return method == HttpRequest::Method::Post ? "POST" : "GET"; }
}  // namespace

std::span<const std::uint8_t> HttpTransfer::bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(result.body.data()), result.body.size()};
}

std::shared_ptr<Texture2D> HttpTransfer::texture() const {
  std::string error;
  // Each call decodes the body again and makes a separate texture, so callers should keep the one
  // they get.
  Image image = Image::LoadMemory(bytes(), request_.url, error);
  if (!error.empty()) {
    Log::Error("HTTP: the answer of " + request_.url + " is not a picture: " + error);
    return nullptr;
  }
  return std::make_shared<Texture2D>(std::move(image), request_.url);
}

void HttpTransfer::Finish(HttpResult finished) {
  result = std::move(finished);
  done = true;
}

std::shared_ptr<HttpTransfer> Http::PostForm(const std::string& url,
                                             const std::vector<std::pair<std::string, std::string>>& fields,
                                             std::size_t maxBytes) {
  std::string body;
  for (const auto& [name, value] : fields)
    body += (body.empty() ? "" : "&") + FormEncode(name) + "=" + FormEncode(value);
  return Start({HttpRequest::Method::Post, url, "application/x-www-form-urlencoded", std::move(body), maxBytes});
}

std::shared_ptr<HttpTransfer> Http::Get(const std::string& url, std::size_t maxBytes) {
  return Start({HttpRequest::Method::Get, url, "", "", maxBytes});
}

void Http::DeliverFinished() {
  std::vector<std::pair<std::uint64_t, HttpResult>> finished;
  // Swapping empties the list, so a cut-off transfer is reported once.
  finished.swap(unstarted);
  if (client) client->TakeFinished(finished);
  for (auto& [id, result] : finished) {
    auto found = pending.find(id);
    // An id can arrive twice, for example when clients are replaced twice before a delivery; the
    // first result wins.
    if (found == pending.end()) continue;
    // This copy keeps the transfer alive after its table entry is erased.
    const std::shared_ptr<HttpTransfer> transfer = found->second;
    pending.erase(found);
    if (!result.error.empty())
      Log::Warning(std::string("HTTP ") + MethodName(transfer->request().method) + " " + transfer->request().url +
                   ": " + result.error);
    transfer->Finish(std::move(result));
  }
}

std::size_t Http::PendingCount() { return pending.size(); }

bool Http::WaitForAll(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool finished = true;
  // A client with nothing in flight, or no client, skips the wait and goes straight to delivery.
  while (client && client->InFlight() > 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      finished = false;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // After a time-out this still delivers what has finished; the rest stays pending.
  DeliverFinished();
  return finished;
}

void Http::Install(HttpClient* newClient) {
  // Installing the same client again fails nothing. Otherwise the transfers stay in the table
  // until DeliverFinished matches these results to them.
  if (client && client != newClient)
    for (const auto& [id, transfer] : pending)
      unstarted.push_back({id, HttpResult{0, "", "the HTTP client was shut down"}});
  client = newClient;
}

std::string Http::FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string encoded;
  // Bytes are read unsigned so that the shift below gives an index from 0 to 15. A UTF-8 "é" is
  // the bytes C3 A9 and becomes "%C3%A9".
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      encoded += static_cast<char>(c);
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return encoded;
}

WaitUntil WaitForTransfer(std::shared_ptr<HttpTransfer> transfer) {
  // The condition owns a share of the transfer, so it outlives the caller's pointer while the
  // sequence waits.
  return WaitUntil([transfer = std::move(transfer)] { return transfer->isDone(); });
}
