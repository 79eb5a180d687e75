#include "gameplay/levels/Assets.h"

namespace levels {

std::string assetsDir() { return BUSLINE_ASSETS_DIR; }
std::string assetPath(const std::string& relative) { return assetsDir() + "/" + relative; }
std::string prefabDir() { return assetPath("prefabs"); }

}  // namespace levels
