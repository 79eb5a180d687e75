// The ads manager as every scene authors it: its persistent object with the panels it owns,
// its identifiers from the settings document, and (in the first scene only, as they persist)
// the two banner canvases. Built first in each scene; a manager that already lives keeps
// running and the scene's copy destroys itself.
#pragma once

#include "platform/engine/Object.h"

namespace scenes {

eng::Object& buildAdsManager();

}  // namespace scenes
