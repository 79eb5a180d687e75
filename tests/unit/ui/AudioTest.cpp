// Audio sources as state: the clip, overlapping one-shots, stopping, the end of a clip in real
// time, hiding, and the volumes the listener hears.
#include "UiFixture.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/AudioClips.h"
#include "platform/engine/audio/AudioSource.h"

using namespace eng;

namespace {

// Drives one AudioSource through its clip and one-shot voices and reads back its state. The
// fixture defines a 0.5 s click and a 2 s horn, and the tests step the engine by known times, so
// positions and ends can be worked out from those lengths. Clips and the master volume are set
// through static calls, not on the source, so the destructor clears the clips and puts the volume
// back to 1 for the next test.
class AudioTest : public UiFixture {
 protected:
  AudioTest() {
    AudioClips::define("click", 0.5);
    AudioClips::define("horn", 2);
    carrier = &Object::create("Sounds");
    source = &carrier->add<AudioSource>();
  }
  ~AudioTest() override {
    AudioClips::clear();
    Audio::setMasterVolume(1);
  }
  Object* carrier = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClipUntilStopped) {
  source->setClip("horn");
  source->play();
  engine.frame(0.1);
  source->playOneShot("click");
  engine.frame(0.1);
  source->playOneShot("click", 0.5f);
  ASSERT_EQ(source->oneShots().size(), 2u);
  // The first click started at 0.1 s and has run one 0.1 s frame; the horn has run both frames and
  // stands at 0.2.
  EXPECT_NEAR(source->oneShots()[0].position, 0.1, 1e-6);
  EXPECT_NEAR(source->oneShots()[0].startedAt, 0.1, 1e-6);
  EXPECT_FLOAT_EQ(source->oneShots()[1].volumeScale, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2, 1e-6);

  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioTest, VoicesEndWithTheirClipInRealTimeEvenWhileTheGameIsPaused) {
  // Scale 0 stops game time, so voices that still run out must be counting real time.
  engine.setTimeScale(0);
  source->setClip("horn");
  source->play();
  source->playOneShot("click");
  engine.runFrames(3, 0.2);  // 0.6 s: the click (0.5 s) is over
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_TRUE(source->isPlaying());
  engine.runFrames(8, 0.2);  // 2.2 s: so is the horn
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ALoopWrapsAndPitchSetsTheSpeed) {
  source->setClip("click");
  source->loop = true;
  source->setPitch(2);
  source->play();
  engine.runFrames(3, 0.1);  // 0.6 s of clip at double speed
  EXPECT_TRUE(source->isPlaying());
  // The clip is 0.5 s long, so 0.6 s of it wraps to 0.1.
  EXPECT_NEAR(source->time(), 0.1, 1e-6);
}

TEST_F(AudioTest, AHiddenSourcePlaysNothingAndPlaysItsClipWhenShownAgain) {
  source->setClip("horn");
  source->play();
  source->playOneShot("click");
  carrier->setActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->oneShots().empty());
  source->play();
  source->playOneShot("click");
  EXPECT_FALSE(source->isPlaying()) << "a hidden source cannot start";
  EXPECT_TRUE(source->oneShots().empty());

  carrier->setActive(true);  // playOnAwake
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // With playOnAwake off, hiding the object still stops the horn, but showing it again starts
  // nothing.
  source->playOnAwake = false;
  carrier->setActive(false);
  carrier->setActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeAndPitchAreClampedAndTheListenerHearsThemTimesTheMaster) {
  // One value inside 0 to 1, one above and one below: 3 becomes 1 and -1 becomes 0.
  const struct {
    float set, volume;
  } cases[] = {{0.4f, 0.4f}, {3, 1}, {-1, 0}};
  for (const auto& c : cases) {
    source->setVolume(c.set);
    EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.set;
  }
  source->setPitch(5);
  EXPECT_FLOAT_EQ(source->pitch(), 3);
  source->setVolume(0.4f);
  Audio::setMasterVolume(0.5f);
  // 0.4 times the master's 0.5 is 0.2.
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0.2f);
  source->mute = true;
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0);
  Audio::setMasterVolume(1.5f);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);
}

TEST_F(AudioTest, ConsoleFieldsPlayStopAndRefuseBadValues) {
  const TypeInfo* t = Reflection::find("AudioSource");
  EXPECT_EQ(t->field("clip")->set(source, Value("horn")), "");
  EXPECT_EQ(t->field("playing")->set(source, Value(true)), "");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(t->field("clip")->set(source, Value("click")), "");
  EXPECT_FALSE(source->isPlaying()) << "another clip stops the one playing";
  // NaN compares false with both bounds, so a test for below 0 or above 1 would not catch it.
  EXPECT_EQ(t->field("volume")->set(source, Value(std::nanf(""))), "the volume must be a number from 0 to 1");
  Value result;
  EXPECT_EQ(callOperation(source, *t->op("PlayOneShot"), {Value("horn"), Value(1)}, &result), "");
  EXPECT_EQ(*t->field("oneShots")->get(source).as<int>(), 1);
}

}  // namespace
