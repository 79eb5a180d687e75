/*
 * Returns early while VersionCode::instance is set, so a later scene adds no second object.
 */
#include "scenes/EventLogger.h"

#include "platform/engine/Object.h"
#include "services/VersionCode.h"

namespace scenes {

void ensureEventLogger() {
  if (VersionCode::instance) return;
  eng::Object& logger = eng::Object::create("VersionCode");
  logger.add<VersionCode>();
  logger.dontDestroyOnLoad();
}

}  // namespace scenes
