#include "gameplay/levels/Assets.h"

#include "platform/engine/Settings.h"

namespace levels {

std::string assetsDir() { return eng::assetsDirectory(); }
std::string assetPath(const std::string& relative) { return assetsDir() + "/" + relative; }
std::string prefabDir() { return assetPath("prefabs"); }

}  // namespace levels
