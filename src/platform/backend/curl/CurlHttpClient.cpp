// The worker thread, its multi handle and the hand-over queues; libcurl opened by the worker.
#include "platform/backend/curl/CurlHttpClient.h"

#include "platform/backend/curl/CurlLibrary.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {
// How long the destructor lets the worker wind down before leaving it to itself.
constexpr auto kShutdownGrace = std::chrono::milliseconds(200);

// One transfer, from its setup to its result. libcurl keeps pointers into it (the error buffer,
// the request body, the object itself for Receive), so it must not move while its handle lives;
// Work therefore holds each one through a unique_ptr.
struct Running {
  std::uint64_t id;
  HttpRequest request;
  HttpResult result;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLong = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  Running& running = *static_cast<Running*>(user);
  const std::size_t bytes = size * count;
  // A body of exactly maxBytes is accepted. With a cap of 100 and 90 bytes stored, a block of 20
  // is dropped whole and the transfer ends.
  if (running.result.body.size() + bytes > running.request.maxBytes) {
    running.tooLong = true;
    return 0;  // ends the transfer with a write error
  }
  running.result.body.append(data, bytes);
  return bytes;
}

CURL* MakeEasy(const CurlLibrary& c, Running& running) {
  CURL* easy = c.curl_easy_init();
  if (!easy) return nullptr;
  c.curl_easy_setopt(easy, CURLOPT_URL, running.request.url.c_str());
  c.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  c.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  c.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, Http::kConnectTimeoutSeconds);
  c.curl_easy_setopt(easy, CURLOPT_TIMEOUT, Http::kTotalTimeoutSeconds);
  c.curl_easy_setopt(easy, CURLOPT_USERAGENT, "Grillory");
  c.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
  c.curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
  c.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorText);
  c.curl_easy_setopt(easy, CURLOPT_PRIVATE, &running);
  if (running.request.method == HttpRequest::Method::Post) {
    c.curl_easy_setopt(easy, CURLOPT_POST, 1L);
    c.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(running.request.body.size()));
    c.curl_easy_setopt(easy, CURLOPT_POSTFIELDS, running.request.body.c_str());
    running.headers = c.curl_slist_append(nullptr, ("Content-Type: " + running.request.contentType).c_str());
    c.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers);
  }
  return easy;
}

// The outcome of a finished transfer as game code reads it.
void Conclude(const CurlLibrary& c, CURL* easy, CURLcode code, Running& running) {
  c.curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &running.result.status);
  if (running.tooLong) {
    running.result.body.clear();
    running.result.error =
        "the answer is longer than " + std::to_string(running.request.maxBytes) + " bytes; the rest was not read";
  } else if (code != CURLE_OK) {
    running.result.body.clear();
    running.result.error = running.errorText[0] ? running.errorText : c.curl_easy_strerror(code);
  } else if (running.result.status < 200 || running.result.status > 299) {
    // An error page is no answer, whatever it holds.
    running.result.body.clear();
    running.result.error = "the server answered " + std::to_string(running.result.status);
  }
}
}  // namespace

// What the main thread and the worker share; the worker keeps it alive while it runs.
struct CurlHttpClient::Shared {
  explicit Shared(CurlHttpClient::Loader load) : load(load) {}

  CurlHttpClient::Loader load;
  std::mutex mutex;
  std::condition_variable exited;
  std::deque<std::pair<std::uint64_t, HttpRequest>> incoming;
  std::vector<std::pair<std::uint64_t, HttpResult>> finished;
  std::size_t inFlight = 0;
  bool workerStarted = false;
  bool stopping = false;
  bool workerDone = false;
  // Why HTTP is not available, once the worker found libcurl missing or broken.
  std::string unavailable;
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;

  bool Open();
  void FailQueued();
  void Work();
};

// On the worker: the library (opened once for the run, its global set-up included, before any
// other libcurl call) and the transfer set; false, with every queued request failed, when
// libcurl is missing or broken or the client is going away.
bool CurlHttpClient::Shared::Open() {
  std::string error;
  const CurlLibrary* library = load(error);
  CURLM* transfers = library ? library->curl_multi_init() : nullptr;
  if (library && !transfers) error = "libcurl cannot make a transfer set";
  std::lock_guard lock(mutex);
  if (transfers && !stopping) {
    curl = library;
    multi = transfers;
    return true;
  }
  if (transfers) library->curl_multi_cleanup(transfers);
  if (!stopping) {
    unavailable = error.empty() ? "libcurl cannot be opened" : error;
    FailQueued();
  }
  workerDone = true;
  exited.notify_all();
  return false;
}

// With the mutex held.
void CurlHttpClient::Shared::FailQueued() {
  for (auto& [id, request] : incoming)
    finished.push_back({id, HttpResult{0, "", "HTTP is not available: " + unavailable}});
  inFlight -= incoming.size();
  incoming.clear();
}

void CurlHttpClient::Shared::Work() {
  if (!Open()) return;
  const CurlLibrary& c = *curl;
  std::map<CURL*, std::unique_ptr<Running>> running;
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      for (auto& [id, request] : incoming) {
        auto entry = std::make_unique<Running>(Running{id, std::move(request), {}});
        if (CURL* easy = MakeEasy(c, *entry)) {
          c.curl_multi_add_handle(multi, easy);
          running[easy] = std::move(entry);
        } else {
          finished.push_back({id, HttpResult{0, "", "the transfer could not be set up"}});
          --inFlight;
        }
      }
      incoming.clear();
    }
    int active = 0;
    c.curl_multi_perform(multi, &active);
    while (CURLMsg* message = c.curl_multi_info_read(multi, &active)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      Running& entry = *running[easy];
      Conclude(c, easy, message->data.result, entry);
      c.curl_multi_remove_handle(multi, easy);
      c.curl_easy_cleanup(easy);
      c.curl_slist_free_all(entry.headers);
      {
        std::lock_guard lock(mutex);
        finished.push_back({entry.id, std::move(entry.result)});
        --inFlight;
      }
      running.erase(easy);
    }
    c.curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, entry] : running) {
    c.curl_multi_remove_handle(multi, easy);
    c.curl_easy_cleanup(easy);
    c.curl_slist_free_all(entry->headers);
  }
  c.curl_multi_cleanup(multi);
  std::lock_guard lock(mutex);
  workerDone = true;
  exited.notify_all();
}

CurlHttpClient::CurlHttpClient() : CurlHttpClient(CurlLibrary::Load) {}

CurlHttpClient::CurlHttpClient(Loader load) : shared(std::make_shared<Shared>(load)) {}

CurlHttpClient::~CurlHttpClient() {
  std::unique_lock lock(shared->mutex);
  if (!shared->workerStarted) return;
  shared->stopping = true;
  if (shared->multi) shared->curl->curl_multi_wakeup(shared->multi);
  shared->exited.wait_for(lock, kShutdownGrace, [&] { return shared->workerDone; });
}

// The first transfer starts the worker, which opens libcurl; the requests made meanwhile wait
// in the queue, so the main thread never waits for the library.
void CurlHttpClient::Start(std::uint64_t id, const HttpRequest& request) {
  std::lock_guard lock(shared->mutex);
  if (!shared->unavailable.empty()) {
    shared->finished.push_back({id, HttpResult{0, "", "HTTP is not available: " + shared->unavailable}});
    return;
  }
  shared->incoming.push_back({id, request});
  ++shared->inFlight;
  if (shared->multi) shared->curl->curl_multi_wakeup(shared->multi);
  if (shared->workerStarted) return;
  shared->workerStarted = true;
  std::thread([state = shared] { state->Work(); }).detach();
}

// Appends to the caller's list, leaving what it already holds.
void CurlHttpClient::TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) {
  std::lock_guard lock(shared->mutex);
  for (auto& entry : shared->finished) finished.push_back(std::move(entry));
  shared->finished.clear();
}

std::size_t CurlHttpClient::InFlight() const {
  std::lock_guard lock(shared->mutex);
  return shared->inFlight;
}
