/*
 * Forwards the assets folder to the engine's setting and builds paths from it at each call, so a
 * changed folder affects later calls.
 */
#include "gameplay/levels/Assets.h"

#include "platform/engine/Settings.h"

namespace levels {

std::string assetsDir() { return eng::assetsDirectory(); }
void setAssetsDir(const std::string& dir) { eng::setAssetsDirectory(dir); }
std::string assetPath(const std::string& relative) { return assetsDir() + "/" + relative; }
std::string prefabDir() { return assetPath("prefabs"); }

}  // namespace levels
