// The sandbox: a small test scene that scripts and the headless demo load by name.
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "scenes/SandboxInterface.h"
#include "scenes/SandboxTown.h"
#include "services/VersionCode.h"

namespace {

void buildSandbox() {
  eng::Object::create("VersionCode").add<VersionCode>();
  buildSandboxInterface();
  buildSandboxTown();
}

[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({-1, "sandbox", buildSandbox}), true);

}  // namespace
