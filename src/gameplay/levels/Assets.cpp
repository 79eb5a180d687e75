#include "gameplay/levels/Assets.h"

namespace levels {

namespace {
std::string& chosenDir() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string assetsDir() { return chosenDir().empty() ? BUSLINE_ASSETS_DIR : chosenDir(); }
void setAssetsDir(const std::string& dir) { chosenDir() = dir; }
std::string assetPath(const std::string& relative) { return assetsDir() + "/" + relative; }
std::string prefabDir() { return assetPath("prefabs"); }

}  // namespace levels
