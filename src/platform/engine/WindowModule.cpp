#include "platform/engine/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace eng {

namespace {

const WindowModule* g_module = nullptr;

std::string modulePath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ((ec ? std::filesystem::path(".") : self.parent_path()) / BUSLINE_WINDOW_MODULE).string();
}

}  // namespace

void provideWindowModule(const WindowModule& module) { g_module = &module; }

const WindowModule* windowModule(std::string* why) {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    if (g_module) return;
    const std::string path = modulePath();
    // Never closed: its code runs until the process ends. Bound lazily, as the libraries it
    // brings (SDL, the display's, the sound system's) would be at a start: binding them all at
    // once costs the start some milliseconds. A function missing from this build would still
    // be named by the loader when first called.
    if (!dlopen(path.c_str(), RTLD_LAZY)) {
      const char* reason = dlerror();
      failure = "the window module " + path + " cannot be loaded (" + (reason ? reason : "unknown reason") + ")";
    } else if (!g_module) {
      failure = path + " is not this game's window module";
    }
  });
  if (!g_module && why) *why = failure;
  return g_module;
}

}  // namespace eng
