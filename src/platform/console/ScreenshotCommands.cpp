// `screenshot FILE`: the current frame as PNG, from the window or drawn offscreen.
#include "platform/console/ScriptCommands.h"
#include "platform/engine/WindowModule.h"

namespace eng {

namespace {

// The comma expression registers the command first and then yields true to initialise the flag,
// all during static initialisation.
[[maybe_unused]] const bool registered = (registerScriptCommand("screenshot", "screenshot FILE",
                                                                [](ScriptContext& s) {
                                                                  s.expectArgs(1, 1);
                                                                  // Collects the reason from either step: windowModule
                                                                  // when it has no window module to give, or
                                                                  // saveScreenshot when saving fails. An empty string
                                                                  // means the file was written without a complaint.
                                                                  std::string why;
                                                                  if (const WindowModule* window = windowModule(&why))
                                                                    why = window->saveScreenshot(s.arg(0));
                                                                  if (!why.empty()) s.error("screenshot: " + why);
                                                                }),
                                          true);

}  // namespace

}  // namespace eng
