// The frontend's one entry, handed to the program as the window module loads (or as a program
// linked with the frontend starts).
#include "platform/engine/WindowModule.h"
#include "platform/frontend/Frontend.h"
#include "platform/frontend/Screenshots.h"

namespace eng {

namespace {

const WindowModule kModule{
    [](std::string* why) { return Frontend::available(why); },
    [](Engine& engine, const WindowOptions& options) { return runWindowed(engine, options); },
    [](Engine& engine, const WindowOptions& options, std::string& error) -> std::unique_ptr<WindowSession> {
      return Frontend::open(engine, options, error);
    },
    &saveScreenshot,
};

[[maybe_unused]] const bool provided = (provideWindowModule(kModule), true);

}  // namespace

}  // namespace eng
