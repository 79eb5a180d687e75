// The on-screen driving pads show only to the player who uses them: a touch (or a mouse press)
// shows them, driving with keys or a gamepad hides them again, so a desktop player sees the
// road and not a phone's controls. While a touch is down they stay as they are.
//
// Hidden pads are squashed to nothing rather than deactivated: the schemes' own switch (which
// set is active) stays the controls panel's, and a squashed pad can be neither seen nor hit.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class PadsVisibility : public Component {
 public:
  std::vector<Ref<Object>> pads;

  bool padsShown() const { return shown_; }
  void frame() override;

  static void reflect(TypeBuilder<PadsVisibility>& t);

 private:
  void show(bool on);
  bool shown_ = true;
};

}  // namespace eng
