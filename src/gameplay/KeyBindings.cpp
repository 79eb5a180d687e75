/*
 * Keeps the bound key names in a small cache, filled from the preference store with a table of
 * defaults behind it. A change goes to the store first; then the whole cache is read again and the
 * three driving keys are copied to the driving devices. The horn and camera keys are not pushed
 * anywhere, so their users ask boundKey.
 */
#include "gameplay/KeyBindings.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/DrivingDevices.h"
#include "state/PrefKeys.h"

namespace gameplay {

namespace {

struct ActionInfo {
  const char* name;
  const char* key;
};
constexpr ActionInfo kActions[] = {
    {"drive", "W"}, {"brake", "S"}, {"handbrake", "Space"}, {"horn", "H"}, {"camera", "C"},
};
// The table is indexed by the enum's value, so its rows must keep the enum's order; this check
// catches only a differing count.
static_assert(std::size(kActions) == static_cast<size_t>(BoundAction::Count));

const ActionInfo& info(BoundAction a) { return kActions[static_cast<size_t>(a)]; }
std::string storeKey(BoundAction a) { return std::string(keys::KeyBindingPrefix) + info(a).name; }

std::string storedKey(BoundAction a) {
  eng::PreferenceStore& store = eng::prefs();
  const std::string key = storeKey(a);
  if (!store.hasKey(key)) return info(a).key;
  const std::string stored = store.getString(key);
  if (auto name = eng::Input::keyName(stored)) return *name;
  eng::Log::error("Key binding " + key + ": no key is called '" + stored + "'; back to " + info(a).key);
  // With the bad entry gone, the next read takes the default without logging again.
  store.deleteKey(key);
  return info(a).key;
}

// The bindings as last read from the store: key checks every frame read these.
std::string g_bound[static_cast<size_t>(BoundAction::Count)];

void applyDriving() {
  for (size_t i = 0; i < std::size(g_bound); ++i) g_bound[i] = storedKey(static_cast<BoundAction>(i));
  eng::DrivingKeys& k = eng::drivingKeys();
  k.drive = boundKey(BoundAction::Drive);
  k.brake = boundKey(BoundAction::Brake);
  k.handbrake = boundKey(BoundAction::Handbrake);
}

}  // namespace

std::string boundKey(BoundAction a) {
  std::string& k = g_bound[static_cast<size_t>(a)];
  // An empty slot has not been read yet, so a call before applyStoredBindings still gets a key.
  if (k.empty()) k = storedKey(a);
  return k;
}

const char* actionName(BoundAction a) { return info(a).name; }
const char* defaultKey(BoundAction a) { return info(a).key; }


bool bindKey(BoundAction a, const std::string& key) {
  auto name = eng::Input::keyName(key);
  if (!name) return false;
  eng::prefs().setString(storeKey(a), *name);
  applyDriving();
  return true;
}

void applyStoredBindings() { applyDriving(); }

}  // namespace gameplay
