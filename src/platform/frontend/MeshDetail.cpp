#include "platform/frontend/MeshDetail.h"

#include <array>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/frontend/PrimitiveMesh.h"

namespace eng {

namespace {

// The largest on-screen radius at which each level is still close enough to the finest.
const std::array<float, kDetailLevels> kLargestRadius = [] {
  std::array<float, kDetailLevels> limits{};
  for (int d = 0; d < kDetailLevels; ++d) {
    const float extra = detailOutlineError(d) - detailOutlineError(0);
    limits[d] = extra > 0 ? kDetailPixelBudget / extra : 1e30f;
  }
  return limits;
}();

}  // namespace

float detailOutlineError(int detail) { return 1.0f - std::cos(kPi / static_cast<float>(detailSegments(detail))); }

int detailForScreenRadius(float radiusPixels) {
  int chosen = 0;
  for (int d = 1; d < kDetailLevels; ++d)
    if (radiusPixels <= kLargestRadius[d]) chosen = d;
  return chosen;
}

}  // namespace eng
