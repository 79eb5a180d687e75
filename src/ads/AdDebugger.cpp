/*
 * Writes a plain-text snapshot of the ad state and puts it on the overlay's page. Open has
 * describe build the text from listNetworks and listSettings before the object is shown; nothing
 * here refreshes it while it stays open.
 */
#include "ads/AdDebugger.h"

#include <sstream>

#include "ads/AdsManager.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/SdkServices.h"

namespace {

const char* yesNo(bool b) { return b ? "yes" : "no"; }

// Counts of loads asked come from the networks, while the held ads and outstanding requests come
// from the manager, so the two can be compared for each format.
void listNetworks(std::ostringstream& out, const AdsManager& ads) {
  const sdk::MediationNetwork& mediation = sdk::mediation();
  const sdk::DirectNetwork& direct = sdk::direct();
  out << "Initialised (either network): " << yesNo(AdsManager::IsInitialize) << "\n";
  out << "Mediation: initialised " << yesNo(mediation.isInitialized()) << ", loads asked: interstitial "
      << mediation.loadsAsked(sdk::AdFormat::Interstitial) << ", app-open " << mediation.loadsAsked(sdk::AdFormat::AppOpen)
      << ", rewarded " << mediation.loadsAsked(sdk::AdFormat::Rewarded) << "\n";
  out << "  ready: banner " << yesNo(ads.bannerLoaded()) << ", MRec " << yesNo(ads.mrecLoaded()) << ", interstitial "
      << yesNo(mediation.isInterstitialReady(ads.InterstitialAdUnitId)) << ", app-open "
      << yesNo(mediation.isAppOpenAdReady(ads.AppOpenAdUnitId)) << ", rewarded "
      << yesNo(mediation.isRewardedAdReady(ads.RewardedAdUnitId)) << "\n";
  out << "Direct: initialised " << yesNo(direct.isInitialized()) << ", loads asked: interstitial "
      << direct.loadsAsked(sdk::AdFormat::Interstitial) << ", app-open " << direct.loadsAsked(sdk::AdFormat::AppOpen)
      << ", rewarded " << direct.loadsAsked(sdk::AdFormat::Rewarded) << "\n";
  // A view can exist without an ad, so both are checked; the null test comes first to guard the
  // call.
  out << "  held: banner view " << yesNo(ads.smallBannerView && ads.smallBannerView->hasAd()) << ", MRec view "
      << yesNo(ads.largeBannerView && ads.largeBannerView->hasAd()) << ", interstitial " << yesNo(ads.interstitial != nullptr)
      << ", app-open " << yesNo(ads.appOpen != nullptr) << " / " << yesNo(ads.appOpen2 != nullptr) << ", rewarded "
      << yesNo(ads.rewardedAd != nullptr) << "\n";
  out << "Requests outstanding: interstitial " << yesNo(ads.interstitialRequested()) << ", rewarded "
      << yesNo(ads.rewardedRequested()) << "; cool-down " << ads.showTime << " s of " << ads.adDelay
      << " s; return-to-app armed " << yesNo(ads.appSwitchAllowed()) << "\n";
}

// The twenty settings by their reflected names, so the list follows the record.
void listSettings(std::ostringstream& out) {
  const FireBaseRemoteConfig* remote = FireBaseRemoteConfig::instance.get();
  if (!remote) {
    out << "Remote settings: no record\n";
    return;
  }
  out << "Remote settings:\n";
  const eng::TypeInfo* type = eng::Reflection::of(*remote);
  int column = 0;
  for (const eng::FieldInfo& f : type->fields) {
    // Only per-object string fields are listed, so a setting of another type would not appear.
    if (f.isStatic || f.type != eng::ValueType::String) continue;
    const eng::Value held = f.get(remote);
    const std::string* value = held.as<std::string>();
    // Values are cut to 16 characters to keep the columns readable, and one that cannot be read as
    // a string shows as empty.
    out << "  " << f.name << " = \"" << (value ? value->substr(0, 16) : "") << "\"";
    out << (++column % 4 == 0 ? "\n" : "");
  }
  // Closes a row left unfinished: six settings break after the fourth and get their last newline
  // here, while eight need none.
  if (column % 4 != 0) out << "\n";
}

}  // namespace

std::string AdDebugger::describe(const AdsManager& ads) {
  std::ostringstream out;
  listNetworks(out, ads);
  listSettings(out);
  return out.str();
}

// Without a manager the page keeps its former text, and the overlay is shown all the same.
void AdDebugger::Open() {
  if (const AdsManager* ads = AdsManager::Instance.get())
    if (eng::Text* text = page.get()) text->text = describe(*ads);
  object().setActive(true);
}

void AdDebugger::Close() { object().setActive(false); }

ENG_REGISTER_TYPE(AdDebugger);

// The strings are the names these members carry in reflection, independent of the C++ identifiers.
void AdDebugger::reflect(eng::TypeBuilder<AdDebugger>& t) {
  t.field("page", &AdDebugger::page).op("Open", &AdDebugger::Open).op("Close", &AdDebugger::Close);
}
