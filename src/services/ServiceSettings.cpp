#include "services/ServiceSettings.h"

#include "platform/engine/Engine.h"

namespace services {

const ServiceSettings& serviceSettings() {
  static const ServiceSettings s;
  return s;
}

std::string ownStorePage() { return serviceSettings().appDetailsPage + eng::Engine::current().app.packageId; }

}  // namespace services
