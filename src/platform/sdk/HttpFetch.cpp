/*
 * Fetches one document into memory, with limits on time and size and a flag that can stop it.
 * Plain local file addresses are read directly; all others go through libcurl, which is loaded on
 * first need and called through function pointers. The callbacks and httpFetch() share one
 * Transfer, which holds the bytes so far and why the transfer stopped. Failures come back as a
 * readable reason in the result.
 */
#include "platform/sdk/HttpFetch.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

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
  // A body of exactly maxBytes is accepted: with a limit of 10 and 8 bytes held, 2 more fit and 3
  // stop the transfer.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // libcurl calls this regularly during a transfer, and a non-zero return makes it give up. This
  // is how the abort flag takes effect.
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
  // Variadic, so arguments are not converted to the expected type: callers must pass a long as 1L
  // and sizes as curl_off_t.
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
  // Concurrent first callers wait here until loading is done. A failure is remembered too, so it
  // is not tried again in this process.
  std::call_once(once, [] {
    constexpr const char* kName = "libcurl.so.4";
    void* lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    // Read at once, because later calls of the dl functions would replace the message.
    const char* reason = lib ? nullptr : dlerror();
    if (lib && bind(lib, "curl_global_init", curl.globalInit) && bind(lib, "curl_easy_init", curl.easyInit) &&
        bind(lib, "curl_easy_cleanup", curl.easyCleanup) && bind(lib, "curl_easy_setopt", curl.setopt) &&
        bind(lib, "curl_easy_perform", curl.perform) && bind(lib, "curl_easy_strerror", curl.strerror)) {
      // Has to run once before any easy handle is made. The library is never closed, since the
      // stored pointers lead into it.
      curl.globalInit(CURL_GLOBAL_DEFAULT);
      return;
    }
    failure = std::string("the download library ") + kName + " cannot be loaded (" +
              (reason ? reason : "a function is missing") + ")";
  });
  why = failure;
  return failure.empty() ? &curl : nullptr;
}

std::string tooLarge(size_t maxBytes) { return "the document is larger than " + std::to_string(maxBytes) + " bytes"; }

// The path of a plain local address ("file:///a/b" or "file://localhost/a/b", nothing
// escaped, no query): such a document is read here, without loading libcurl. Anything else
// goes to libcurl, which says what it makes of it.
std::optional<std::string> plainLocalPath(const std::string& address) {
  for (const char* prefix : {"file://", "file://localhost"}) {
    const std::string p(prefix);
    if (address.size() > p.size() && address.compare(0, p.size(), p) == 0 && address[p.size()] == '/') {
      const std::string path = address.substr(p.size());
      if (path.find_first_of("%?#") == std::string::npos) return path;
    }
  }
  return std::nullopt;
}

HttpFetchResult readLocal(const std::string& path, size_t maxBytes) {
  HttpFetchResult result;
  // Without O_NONBLOCK, opening a pipe that has no writer would hang before the file type can be
  // tested.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    result.reason = "cannot read " + path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return result;
  }
  // Only a regular file: a pipe or a device could keep the read waiting.
  if (!S_ISREG(st.st_mode)) {
    result.reason = "cannot read " + path + ": not a regular file";
    close(fd);
    return result;
  }
  // The extra byte reveals an oversized file: with a limit of 10, reading 11 bytes means too
  // large, and 10 or fewer fit.
  std::string body(maxBytes + 1, '\0');
  size_t got = 0;
  ssize_t n = 0;
  while (got < body.size() && (n = read(fd, body.data() + got, body.size() - got)) > 0) got += static_cast<size_t>(n);
  // Saved before close(), which may change errno.
  const int readError = n < 0 ? errno : 0;
  close(fd);
  if (readError) {
    result.reason = "cannot read " + path + ": " + std::strerror(readError);
  } else if (got > maxBytes) {
    result.reason = tooLarge(maxBytes);
  } else {
    body.resize(got);
    result.ok = true;
    result.body = std::move(body);
  }
  return result;
}

}  // namespace

HttpFetchResult httpFetch(const std::string& address, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& abort) {
  if (const std::optional<std::string> path = plainLocalPath(address)) return readLocal(*path, maxBytes);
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
  // Narrower than the line above: a file address may be asked for directly, but a redirect cannot
  // lead to one.
  lib->setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  lib->setopt(c, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for timeouts, which would disturb a program with several
  // threads.
  lib->setopt(c, CURLOPT_NOSIGNAL, 1L);
  lib->setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  // Turns HTTP statuses of 400 and above into failures, so an error page is not returned as the
  // document.
  lib->setopt(c, CURLOPT_FAILONERROR, 1L);
  // Catches a size announced in advance; onData() covers documents whose length is not known
  // beforehand.
  lib->setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  lib->setopt(c, CURLOPT_WRITEFUNCTION, onData);
  lib->setopt(c, CURLOPT_WRITEDATA, &t);
  lib->setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->setopt(c, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default; without this onProgress() would never run and the abort
  // flag would be ignored.
  lib->setopt(c, CURLOPT_NOPROGRESS, 0L);
  lib->setopt(c, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = lib->perform(c);
  if (code == CURLE_OK) {
    result.ok = true;
    result.body = std::move(t.body);
    return result;
  }
  // The flag is tested first because a stop from onData() reaches here as a general write error,
  // which would hide the real cause.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    result.reason = tooLarge(maxBytes);
  else if (code == CURLE_OPERATION_TIMEDOUT)
    result.reason = "no answer within " + secondsText(timeoutSeconds) + " s";
  else if (code == CURLE_ABORTED_BY_CALLBACK)
    result.reason = "the fetch was stopped";
  else
    result.reason = errorText[0] ? errorText : lib->strerror(code);
  return result;
}

}  // namespace sdk
