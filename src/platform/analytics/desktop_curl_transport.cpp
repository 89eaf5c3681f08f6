/*
 * Makes one blocking libcurl request per Post, with its handle and headers created and freed
 * inside the call. The answer's body is thrown away and only its status is kept. Each path through
 * Post ends by calling done once, on the calling thread.
 */
#include <curl/curl.h>

#include <mutex>

#include "platform/analytics/curl_transport.h"

namespace Engine {

namespace {

// Reports every byte as taken, since libcurl treats a different count as a write error; without
// this callback the answer would go to standard output.
std::size_t Discard(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) { return size * count; }

// A non-zero return makes libcurl abort the transfer, which Post then reports as an error with
// status 0. An empty function means the request can't be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancelled = static_cast<const Engine::Function<bool()>*>(user);
  return *cancelled && (*cancelled)() ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport(Engine::Function<bool()> cancelled_) : cancelled(std::move(cancelled_)) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransport::Post(const std::string& url, const std::string& body, Engine::Function<void(PostResult)> done) {
  PostResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "cannot start a request";
    done(std::move(result));
    return;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying the text; body outlives the request because the
  // perform call blocks.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, TimeoutSeconds);
  // Signals would reach the game's thread; the timeouts work without them.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Progress callbacks are off by default, and without them the cancel check would not run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
  const CURLcode code = curl_easy_perform(curl);
  // A refusal such as 404 or 500 is still CURLE_OK here: its status tells the sender, and error
  // stays empty.
  if (code == CURLE_OK)
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  else
    result.error = curl_easy_strerror(code);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  done(std::move(result));
}

}  // namespace Engine
