/*
 * Rewrites the text on its own object every frame from the stored gold balance, so a payout needs
 * no notification.
 */
#include "rewards/GoldBalanceText.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/Text.h"
#include "state/PrefKeys.h"

ENG_REGISTER_TYPE(GoldBalanceText);

void GoldBalanceText::frame() {
  if (auto* t = object().get<eng::Text>()) t->text = "GOLD " + std::to_string(eng::prefs().getInt(keys::RewardsGold, 0));
}

void GoldBalanceText::reflect(eng::TypeBuilder<GoldBalanceText>&) {}
