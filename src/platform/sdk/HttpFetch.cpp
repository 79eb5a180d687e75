#include "platform/sdk/HttpFetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// libcurl and the TLS, compression and directory libraries it brings are loaded with the
// first download, not with every start of the game.
struct Curl {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  void (*easyCleanup)(CURL*);
  CURLcode (*setopt)(CURL*, CURLoption, ...);
  CURLcode (*perform)(CURL*);
  const char* (*strerror)(CURLcode);
};

template <typename F>
bool bind(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

// Null, and why, when the library cannot be loaded.
const Curl* curlLibrary(std::string& why) {
  static Curl curl{};
  static std::string failure;
  static std::once_flag once;
  std::call_once(once, [] {
    constexpr const char* kName = "libcurl.so.4";
    void* lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    const char* reason = lib ? nullptr : dlerror();
    if (lib && bind(lib, "curl_global_init", curl.globalInit) && bind(lib, "curl_easy_init", curl.easyInit) &&
        bind(lib, "curl_easy_cleanup", curl.easyCleanup) && bind(lib, "curl_easy_setopt", curl.setopt) &&
        bind(lib, "curl_easy_perform", curl.perform) && bind(lib, "curl_easy_strerror", curl.strerror)) {
      curl.globalInit(CURL_GLOBAL_DEFAULT);
      return;
    }
    failure = std::string("the download library ") + kName + " cannot be loaded (" +
              (reason ? reason : "a function is missing") + ")";
  });
  why = failure;
  return failure.empty() ? &curl : nullptr;
}

}  // namespace

HttpFetchResult httpFetch(const std::string& address, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& abort) {
  HttpFetchResult result;
  const Curl* lib = curlLibrary(result.reason);
  if (!lib) return result;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easyInit(), lib->easyCleanup);
  if (!curl) {
    result.reason = "the download library could not start";
    return result;
  }
  Transfer t{{}, maxBytes, false, &abort};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  lib->setopt(c, CURLOPT_URL, address.c_str());
  lib->setopt(c, CURLOPT_PROTOCOLS_STR, "file,http,https");
  lib->setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  lib->setopt(c, CURLOPT_MAXREDIRS, 5L);
  lib->setopt(c, CURLOPT_NOSIGNAL, 1L);
  lib->setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  lib->setopt(c, CURLOPT_FAILONERROR, 1L);
  lib->setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  lib->setopt(c, CURLOPT_WRITEFUNCTION, onData);
  lib->setopt(c, CURLOPT_WRITEDATA, &t);
  lib->setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->setopt(c, CURLOPT_XFERINFODATA, &t);
  lib->setopt(c, CURLOPT_NOPROGRESS, 0L);
  lib->setopt(c, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = lib->perform(c);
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
    result.reason = errorText[0] ? errorText : lib->strerror(code);
  return result;
}

}  // namespace sdk
