// Debug.overlay: the debug overlay's switch, for scripts and the in-game console.
#include "platform/console/ScriptCommands.h"
#include "platform/engine/DebugDraw.h"

namespace eng {

namespace {

[[maybe_unused]] const bool registered = [] {
  registerScriptName("Debug.overlay", {ValueType::Bool, [] { return Value(DebugDraw::enabled()); },
                                       [](const Value& v) {
                                         DebugDraw::setEnabled(*v.as<bool>());
                                         return std::string();
                                       }});
  return true;
}();

}  // namespace

}  // namespace eng
