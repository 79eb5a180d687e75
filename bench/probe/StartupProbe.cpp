// Preloaded into a started program (LD_PRELOAD) to time its start-up from outside: the
// first entry to or return from a few library calls is written, as CLOCK_MONOTONIC
// nanoseconds, to the file named by STARTUP_PROBE_FILE; at the return of the first buffer
// swap the process ends, so a launcher can time exec to first swapped frame.
//
//   phase lines: "<name> <ns>\n", names: loaded, store-open, video-init, window, gl-context,
//   audio-open, first-swap
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct sqlite3;

namespace {

int g_fd = -1;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void mark(const char* name) {
  if (g_fd < 0) return;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", name, nowNs());
  if (n > 0) (void)!write(g_fd, line, static_cast<size_t>(n));
}

// Each phase is marked the first time only.
void markOnce(std::atomic<bool>& done, const char* name) {
  if (!done.exchange(true)) mark(name);
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// SDL may arrive after the start, with a module loaded on its own: its functions are looked up
// in SDL itself, already loaded by whoever called.
template <typename F>
F realSdl(const char* name) {
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return reinterpret_cast<F>(dlsym(sdl ? sdl : RTLD_NEXT, name));
}

__attribute__((constructor)) void openProbe() {
  const char* file = std::getenv("STARTUP_PROBE_FILE");
  if (file && *file) g_fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  mark("loaded");
}

std::atomic<bool> g_store{false}, g_video{false}, g_window{false}, g_context{false}, g_audio{false};

}  // namespace

extern "C" {

int sqlite3_open_v2(const char* name, sqlite3** db, int flags, const char* vfs) {
  static auto f = real<int (*)(const char*, sqlite3**, int, const char*)>("sqlite3_open_v2");
  const int rc = f(name, db, flags, vfs);
  markOnce(g_store, "store-open");
  return rc;
}

int SDL_InitSubSystem(Uint32 flags) {
  static auto f = realSdl<int (*)(Uint32)>("SDL_InitSubSystem");
  const int rc = f(flags);
  if (flags & SDL_INIT_VIDEO) markOnce(g_video, "video-init");
  return rc;
}

int SDL_Init(Uint32 flags) {
  static auto f = realSdl<int (*)(Uint32)>("SDL_Init");
  const int rc = f(flags);
  if (flags & SDL_INIT_VIDEO) markOnce(g_video, "video-init");
  return rc;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto f = realSdl<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  SDL_Window* win = f(title, x, y, w, h, flags);
  markOnce(g_window, "window");
  return win;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  static auto f = realSdl<SDL_GLContext (*)(SDL_Window*)>("SDL_GL_CreateContext");
  SDL_GLContext c = f(window);
  markOnce(g_context, "gl-context");
  return c;
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
  static auto f = realSdl<SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int)>(
      "SDL_OpenAudioDevice");
  const SDL_AudioDeviceID id = f(device, iscapture, desired, obtained, allowed_changes);
  markOnce(g_audio, "audio-open");
  return id;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto f = realSdl<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  f(window);
  mark("first-swap");
  _exit(0);
}

}  // extern "C"
