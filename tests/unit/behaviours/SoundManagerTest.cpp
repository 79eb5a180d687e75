// The sound manager without its scene references: each missing reference is named in the log,
// the stored steps still set the volumes, and nothing is stored for a switch it cannot apply.
#include "BehaviourFixture.h"
#include "menu/SoundManager.h"
#include "platform/engine/audio/AudioSource.h"

// The tests build a manager with none of its scene references set and watch the log, the stored
// preferences and the master volume. Creation registers the manager in a static instance, while
// the volume operations wait for the first frame, which sets checkValueChanged. A test that needs
// them must therefore run a frame after build().
class SoundManagerTest : public BehaviourFixture {
 protected:
  SoundManager& build() {
    engine.holdLifecycle();
    SoundManager& m = eng::Object::create("SoundManager").add<SoundManager>();
    engine.releaseLifecycle();
    return m;
  }
};

TEST_F(SoundManagerTest, RegistersItselfWhenCreated) {
  SoundManager& first = build();
  EXPECT_EQ(SoundManager::instance.get(), &first);
  SoundManager& second = build();
  EXPECT_EQ(SoundManager::instance.get(), &second) << "a later manager replaces the registration";
}

TEST_F(SoundManagerTest, VolumeOperationsWaitForTheFirstFrame) {
  SoundManager& m = build();
  EXPECT_FALSE(m.checkValueChanged);
  m.SetSoundVolume();
  m.SetMusicVolume();
  EXPECT_FALSE(logged("is Null")) << "before the first frame they return before looking at anything";
  frames(1);
  EXPECT_TRUE(m.checkValueChanged);
}

// The stored step 3 becomes a volume of 0.3. The slider is reported once by the first frame and
// again by the direct call, which has no slider to read and so must leave the stored step at 3.
TEST_F(SoundManagerTest, MissingSlidersAreNamedAndTheStoredStepsStillApply) {
  eng::prefs().setInt("SoundVolume", 3);
  build();
  frames(1);
  EXPECT_TRUE(logged("soundVolumeSlider is Null"));
  EXPECT_TRUE(logged("musicVolumeSlider is Null"));
  EXPECT_FLOAT_EQ(eng::Audio::masterVolume(), 0.3f);
  SoundManager::instance->SetSoundVolume();
  EXPECT_EQ(loggedCount("soundVolumeSlider is Null"), 2);
  EXPECT_EQ(eng::prefs().getInt("SoundVolume"), 3);
}

TEST_F(SoundManagerTest, MusicSwitchWithoutMusicStoresNothing) {
  SoundManager& m = build();
  frames(1);
  m.SetMusic(0);
  EXPECT_TRUE(logged("Music is Null"));
  EXPECT_FALSE(eng::prefs().hasKey("Music"));
}

TEST_F(SoundManagerTest, EffectsWithoutASourceAreNamed) {
  SoundManager& m = build();
  // One clip is listed so that index 0 is valid and the missing source is what gets reported.
  m.audioClips = {"door"};
  m.PlayAudio(0);
  EXPECT_TRUE(logged("sceneAudioSource is Null"));
  m.playClick();
  EXPECT_TRUE(logged("ClickSound is Null"));
}

// The null entry must not stop the loop before it reaches b. Reading with a default of -1 tells a
// stored 0 from a key that was never written.
TEST_F(SoundManagerTest, SoundSwitchShowsAndHidesEveryListedCarrier) {
  SoundManager& m = build();
  eng::Object& a = eng::Object::create("A");
  eng::Object& b = eng::Object::create("B");
  m.allaudioSources = {&a, nullptr, &b};
  m.SetSound(0);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(eng::prefs().getInt("Sound", -1), 0);
  m.SetSound(1);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(eng::prefs().getInt("Sound", -1), 1);
}
