// fetch() with an abort controller per transfer, read as a stream to enforce the size limit.
#include "platform/backend/web/WebHttpClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {
// Carries HTTP transfers between the C++ client and the page's fetch. Start records an id and
// hands the request to the page; when the transfer ends, the page copies the answer into module
// memory and calls the exported function, which passes it to the client held here. Results then
// queue in the client until TakeFinished collects them, so callers poll rather than being called
// back.
WebHttpClient* current = nullptr;

// clang-format off
EM_JS(void, web_http_start, (double id, int post, const char* url, const char* contentType, const char* body,
                             int bodySize, double maxBytes, int timeoutSeconds), {
  const transfers = Module.grilloryHttp || (Module.grilloryHttp = new Map());
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutSeconds * 1000);
  transfers.set(id, controller);
  const options = {method: post ? 'POST' : 'GET', signal: controller.signal, credentials: 'omit'};
  if (post) {
    options.headers = {'Content-Type': UTF8ToString(contentType)};
    // Copies the body out of module memory, since the upload may outlast the caller's request.
    options.body = HEAPU8.slice(body, body + bodySize);
  }
  const finish = (status, bytes, error) => {
    clearTimeout(timer);
    if (!transfers.delete(id)) return;
    const size = bytes ? bytes.length : 0;
    const data = _malloc(Math.max(size, 1));
    if (size) HEAPU8.set(bytes, data);
    const errorSize = lengthBytesUTF8(error) + 1;
    const errorText = _malloc(errorSize);
    stringToUTF8(error, errorText, errorSize);
    Module._grillory_web_http_done(id, status, data, size, errorText);
  };
  (async () => {
    let status = 0;
    try {
      // The address is read before the first await, so still inside Start's call, while the
      // request's string is alive.
      const response = await fetch(UTF8ToString(url), options);
      status = response.status;
      // An error page is no answer, whatever it holds: its body is not read.
      if (!response.ok) {
        finish(status, null, 'the server answered ' + status);
        controller.abort();
        return;
      }
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        length += value.length;
        // Checked before the chunk is kept: with a limit of 1000, chunks of 600 and 400 pass, and
        // one more byte ends the transfer.
        if (length > maxBytes) {
          controller.abort();
          finish(status, null, 'the answer is longer than ' + maxBytes + ' bytes; the rest was not read');
          return;
        }
        parts.push(value);
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
      finish(status, bytes, "");
    } catch (error) {
      // Aborting rejects the pending fetch or read, which lands here. The status stays 0 if no
      // response had arrived, else it is the server's, so a 200 can come with an error.
      finish(status, null, timedOut ? 'timed out after ' + timeoutSeconds + ' seconds'
                                    : (error && error.message ? error.message : String(error)));
    }
  })();
});

// Emptying the map makes the late rejections of aborted transfers stop in finish, before they
// allocate or call the module.
EM_JS(void, web_http_abort_all, (), {
  const transfers = Module.grilloryHttp;
  if (!transfers) return;
  for (const controller of transfers.values()) controller.abort();
  transfers.clear();
});
// clang-format on
}  // namespace

WebHttpClient::WebHttpClient() { current = this; }

WebHttpClient::~WebHttpClient() {
  web_http_abort_all();
  if (current == this) current = nullptr;
}

void WebHttpClient::Start(std::uint64_t id, const HttpRequest& request) {
  running.insert(id);
  // The id crosses as a double, exact up to 2^53, and returns unchanged.
  web_http_start(static_cast<double>(id), request.method == HttpRequest::Method::Post, request.url.c_str(),
                 request.contentType.c_str(), request.body.data(), static_cast<int>(request.body.size()),
                 static_cast<double>(request.maxBytes), static_cast<int>(Http::kTotalTimeoutSeconds));
}

void WebHttpClient::TakeFinished(std::vector<std::pair<std::uint64_t, HttpResult>>& finished) {
  finished.insert(finished.end(), done.begin(), done.end());
  done.clear();
}

void WebHttpClient::Finished(std::uint64_t id, HttpResult result) {
  // An id not running is dropped, so a started transfer yields at most one result.
  if (running.erase(id) == 0) return;
  done.emplace_back(id, std::move(result));
}

extern "C" {
// Takes the two buffers the page allocated.
EMSCRIPTEN_KEEPALIVE void grillory_web_http_done(double id, int status, char* data, int size, char* error) {
  HttpResult result;
  result.status = status;
  result.error = error;
  // The explicit size keeps zero bytes inside the body.
  result.body.assign(data, static_cast<std::size_t>(size));
  std::free(data);
  std::free(error);
  if (current) current->Finished(static_cast<std::uint64_t>(id), std::move(result));
}
}
