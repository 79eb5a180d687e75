/*
 * Switches a panel on or off, if its reference resolves.
 */
#include "ads/AdPanels.h"

namespace ads {

void showPanel(const eng::Ref<eng::Object>& panel, const char* field, bool on) {
  if (eng::Object* o = present(panel, field)) o->setActive(on);
}

}  // namespace ads
