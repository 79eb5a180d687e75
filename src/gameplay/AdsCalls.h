// The ads manager as the gameplay scene reaches it: through its registered instance. With no
// manager (a scene built without one, as in some tests) the calls are skipped.
#pragma once

#include "ads/AdsManager.h"

namespace gameplay {

template <typename F>
void withAds(F&& f) {
  if (AdsManager* ads = AdsManager::Instance.get()) f(*ads);
}

}  // namespace gameplay
