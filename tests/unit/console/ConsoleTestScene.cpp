/*
 * Builds the two small scenes that the console tests drive and exposes their behaviours to scripts
 * by name. Static initialisation registers the types and the scenes, so a script can load a scene
 * by name or index. Building console-test creates a Gadget, whose created() publishes it as the
 * instance that addresses such as Gadget.count start from. The fixture resets shared state around
 * each test, because the preference store, volume, clock offset, random seed and Gadget::made
 * outlive a single engine.
 */
#include "ConsoleTestScene.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/audio/Audio.h"

using namespace eng;

void Gadget::created() {
  instance = this;
  ++made;
}

void Gadget::explode() { throw std::runtime_error("boom"); }

Routine Gadget::blink() {
  on = true;
  co_await seconds(0.5);
  on = false;
}

void Gadget::reflect(TypeBuilder<Gadget>& t) {
  t.instance(&instance)
      .staticField("made", &made)
      .field("count", &Gadget::count)
      .field("speed", &Gadget::speed)
      .field("on", &Gadget::on)
      .field("label", &Gadget::label)
      .field("offset", &Gadget::offset)
      .field("tint", &Gadget::tint)
      .field("target", &Gadget::target)
      .field("partner", &Gadget::partner)
      .field("levels", &Gadget::levels)
      .field("started", &Gadget::started)
      .field("focusLost", &Gadget::focusLost)
      .op("add", &Gadget::add)
      .op("rename", &Gadget::rename)
      .op("aim", &Gadget::aim)
      .op("pair", &Gadget::pair)
      .op("blink", &Gadget::blink)
      .op("explode", &Gadget::explode)
      .staticOp("twice", &Gadget::twice);
}

void Tag::reflect(TypeBuilder<Tag>& t) { t.field("count", &Tag::count).field("text", &Tag::text); }

ENG_REGISTER_TYPE(Gadget);
ENG_REGISTER_TYPE(Tag);

namespace {

void buildConsoleTest() {
  Object& rig = Object::create("Rig");
  Object& arm = Object::create("Arm", &rig);
  arm.setLocalPosition({0, 1, 0});
  arm.add<Tag>();
  Object::create("Hand", &arm).setLocalPosition({0, 0, 2});
  // Arm must exist by now, since target points to it; scripts read it back as /Rig/Arm.
  rig.add<Gadget>().target = &arm;
  Object::create("Hidden").setActive(false);
  Object::create("Dotted.Name").add<Tag>();
}

[[maybe_unused]] const bool registered = [] {
  SceneRegistry::add({kConsoleTestIndex, "console-test", buildConsoleTest});
  SceneRegistry::add({-1, "console-other", [] { Object::create("Other"); }});
  return true;
}();

}  // namespace

void ConsoleTest::SetUp() {
  setPrefs(std::make_shared<MemoryPreferenceStore>());
  // Reset before a script loads the scene, so one load leaves made at 1.
  Gadget::made = 0;
  Random::seedAll(Random::kFixedSeed);
}

// Scripts can change the volume and the clock, and neither is restored by destroying the fixture's
// engine.
void ConsoleTest::TearDown() {
  setPrefs(nullptr);
  Audio::setMasterVolume(1);
  WallClock::reset();
}
