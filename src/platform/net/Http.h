// HTTP for game code: form POSTs and GETs whose answers are read as text, bytes or a
// texture. The transfer runs off the main thread in the installed HttpClient backend; its
// result is handed over on the main thread by Http::DeliverFinished, which the frame loop
// calls once a frame before the behaviours update. A timed sequence waits with
//
//   std::shared_ptr<HttpTransfer> transfer = Http::PostForm(url, {{"bundle", gameBundle}});
//   co_await WaitForTransfer(transfer);
//   Use(transfer->text());
//
// and the scheduler resumes it like any other wait, never from inside another sequence.
// With no client installed a request is an error; a run without a network installs an
// OfflineHttpClient, whose transfers fail at the next delivery.
//
// Transport rules of every backend: certificates are verified, connecting gives up after
// kConnectTimeoutSeconds and a whole transfer after kTotalTimeoutSeconds, a status other
// than 2xx is a failed transfer with no body (an error page is never taken for the answer),
// an answer longer than the request's maxBytes is cut off (the transfer fails, and the log
// says so), and shutting the client down never waits for a transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/Sequence.h"

class Texture2D;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::string contentType;  // of the body, for a POST
  std::string body;
  std::size_t maxBytes = 0;  // the longest answer read
};

struct HttpResult {
  long status = 0;    // the server's status code; 0 when no answer came
  std::string body;   // empty unless the server answered 2xx
  std::string error;  // empty on success (a 2xx answer read whole)
};

// One request and, once done, its result. Shared by the caller and the Http front.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request) : request_(std::move(request)) {}

  const HttpRequest& request() const { return request_; }
  bool isDone() const { return done; }
  // A 2xx answer read whole.
  bool succeeded() const { return done && result.error.empty(); }
  long status() const { return result.status; }
  const std::string& error() const { return result.error; }
  // The answer's body as received; empty after a transport error or an error status.
  const std::string& text() const { return result.body; }
  std::span<const std::uint8_t> bytes() const;
  // The body decoded as a PNG or JPEG picture; null, with a logged error, when it is none.
  std::shared_ptr<Texture2D> texture() const;

  // Called by Http::DeliverFinished on the main thread.
  void Finish(HttpResult finished);

 private:
  HttpRequest request_;
  HttpResult result;
  bool done = false;
};

// The transport. Start and TakeFinished are called on the main thread only.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void Start(std::uint64_t id, const HttpRequest& request) = 0;
  // Appends the transfers finished since the last call, oldest first.
  virtual void TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) = 0;
  // Transfers started and not yet finished by the transport.
  virtual std::size_t InFlight() const = 0;
};

class Http {
 public:
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTotalTimeoutSeconds = 60;
  // The longest answer read unless a request asks for more: configuration documents and
  // banner pictures are far smaller.
  static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;

  // Posts the fields URL-encoded as an HTML form (application/x-www-form-urlencoded), in order.
  static std::shared_ptr<HttpTransfer> PostForm(const std::string& url,
                                                const std::vector<std::pair<std::string, std::string>>& fields,
                                                std::size_t maxBytes = kDefaultMaxBytes);
  static std::shared_ptr<HttpTransfer> Get(const std::string& url, std::size_t maxBytes = kDefaultMaxBytes);

  // Hands finished results to their transfers (main thread, once a frame); a failure is
  // logged as a warning naming the address.
  static void DeliverFinished();
  // Transfers not yet handed over.
  static std::size_t PendingCount();
  // Blocks, in real time, until the transport has finished every transfer or `seconds`
  // passed, then delivers; for scripted runs and tests. False on time-out.
  static bool WaitForAll(double seconds);

  // Null removes the client; transfers still pending then fail at the next delivery.
  static void Install(HttpClient* client);

  // "a b&c" -> "a+b%26c": the form encoding of one name or value.
  static std::string FormEncode(const std::string& text);
};

// Suspends a timed sequence until the transfer is done.
WaitUntil WaitForTransfer(std::shared_ptr<HttpTransfer> transfer);
