// The HTTP transport on libcurl: one worker thread drives a multi handle with every
// transfer in flight and hands finished results to the main thread through a locked
// queue. Certificates are verified (libcurl's default, never switched off), only http and
// https are spoken, redirects are not followed, and the time-outs and the answer cap of
// Http apply. Destroying the client cancels what is in flight and never waits for the
// network: a worker still held up (a name lookup) is left to finish on its own. The first
// transfer starts the worker, which opens libcurl while the requests made meanwhile wait in its
// queue; without libcurl every transfer ends with an error saying so.
#pragma once

#include <memory>
#include <string>

#include "platform/net/Http.h"

struct CurlLibrary;

class CurlHttpClient final : public HttpClient {
 public:
  // Opens libcurl on the worker: the library's functions, or null with `error` saying why.
  using Loader = const CurlLibrary* (*)(std::string& error);
  // With CurlLibrary::Load, the libcurl the program was built against.
  CurlHttpClient();
  explicit CurlHttpClient(Loader load);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Start(std::uint64_t id, const HttpRequest& request) override;
  void TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) override;
  std::size_t InFlight() const override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared;
};
