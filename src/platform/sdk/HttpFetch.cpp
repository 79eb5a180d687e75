#include "platform/sdk/HttpFetch.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace sdk {

namespace {

struct Transfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* abort;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

std::string secondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpFetchResult httpFetch(const std::string& address, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& abort) {
  initialiseOnce();
  HttpFetchResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    result.reason = "the download library could not start";
    return result;
  }
  Transfer t{{}, maxBytes, false, &abort};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "file,http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) {
    result.ok = true;
    result.body = std::move(t.body);
    return result;
  }
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    result.reason = "the document is larger than " + std::to_string(maxBytes) + " bytes";
  else if (code == CURLE_OPERATION_TIMEDOUT)
    result.reason = "no answer within " + secondsText(timeoutSeconds) + " s";
  else if (code == CURLE_ABORTED_BY_CALLBACK)
    result.reason = "the fetch was stopped";
  else
    result.reason = errorText[0] ? errorText : curl_easy_strerror(code);
  return result;
}

}  // namespace sdk
