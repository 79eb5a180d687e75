// The synthesised clips, the mixer and the voices taken from audio sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/AudioClips.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/frontend/AudioMixer.h"
#include "platform/frontend/AudioOutput.h"
#include "platform/frontend/ClipLibrary.h"
#include "platform/frontend/ClipSynth.h"
#include "platform/frontend/SourceVoices.h"

using namespace eng;

namespace {

// Follows a sound from synthesised samples, through the voices gathered from audio sources, to the
// mixer and the SDL output. The mixer tests hand in voice lists directly and use a short rising
// clip, so that each output value tells which sample was read. The source and output tests build
// an engine and a speaker object and start clips on it. Clip lengths, master volume and the SDL
// driver variable outlive a single test, so the tests that change them reset them.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(ClipSynthTest, EveryGameClipIsAudibleAndInRange) {
  const std::vector<std::string> expected = {"horn",  "click", "panel_open", "panel_close", "door",  "chime",
                                             "music", "brake_hiss", "step",  "impact",      "engine"};
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    ASSERT_NE(std::find(synthesizedClipNames().begin(), synthesizedClipNames().end(), name), synthesizedClipNames().end());
    const AudioClip clip = synthesizeClip(name, 48000);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_GT(peak(clip.samples), 0.3f);
    EXPECT_LE(peak(clip.samples), 1.0f);
  }
  // An unknown name gives a clip without samples, not an error.
  EXPECT_TRUE(synthesizeClip("no-such-clip", 48000).samples.empty());
}

TEST(ClipSynthTest, DefinedLengthsMatchTheSamples) {
  // Emptied first, so that the lengths found below come from this definition alone.
  AudioClips::clear();
  defineSynthesizedClipLengths();
  for (const std::string& name : synthesizedClipNames()) {
    const auto length = AudioClips::length(name);
    ASSERT_TRUE(length) << name;
    // The tolerance of a millisecond is about 44 samples at 44100 Hz, room for rounding a length
    // to whole samples.
    EXPECT_NEAR(*length, synthesizeClip(name, 44100).seconds(), 1e-3) << name;
  }
  AudioClips::clear();
}

TEST(ClipSynthTest, SameSoundsEveryRun) {
  // Compared exactly, so any noise in a clip has to come from a repeatable sequence.
  EXPECT_EQ(synthesizeClip("door", 22050).samples, synthesizeClip("door", 22050).samples);
}

// Sample i is 0.1 * (i + 1), so ramp(4) holds 0.1, 0.2, 0.3, 0.4. No sample is zero, which keeps
// silence distinct from the clip.
AudioClip ramp(int samples) {
  AudioClip c;
  c.name = "ramp";
  c.sampleRate = 1000;
  for (int i = 0; i < samples; ++i) c.samples.push_back(0.1f * static_cast<float>(i + 1));
  return c;
}

// Two floats per frame, left then right: out[2 * i] is the left channel of frame i.
std::vector<float> mixFrames(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, PlaysAVoiceWithItsGainOnBothChannels) {
  const AudioClip clip = ramp(4);
  AudioMixer m;
  // A voice is given as id, clip, gain, pitch, loop and start in seconds. Half gain turns 0.1 into
  // 0.05, and the two frames past the four samples stay silent.
  m.update({{1, &clip, 0.5f, 1, false, 0}});
  const auto out = mixFrames(m, 6);
  const std::vector<float> expected = {0.05f, 0.05f, 0.1f, 0.1f, 0.15f, 0.15f, 0.2f, 0.2f, 0, 0, 0, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(m.voiceCount(), 0u) << "the clip ended";
}

TEST(AudioMixerTest, OverlappingVoicesAddUp) {
  const AudioClip clip = ramp(4);
  AudioMixer m;
  m.update({{1, &clip, 1, 1, false, 0}, {2, &clip, 1, 1, false, 0}});
  EXPECT_NEAR(mixFrames(m, 1)[0], 0.2f, 1e-6f);
}

TEST(AudioMixerTest, LoopingWrapsAndPitchChangesTheSpeed) {
  const AudioClip clip = ramp(4);
  AudioMixer m;
  m.update({{1, &clip, 1, 2, true, 0}});
  const auto out = mixFrames(m, 4);  // samples 0, 2, then wrapped 0, 2
  EXPECT_NEAR(out[0], 0.1f, 1e-6f);
  EXPECT_NEAR(out[2], 0.3f, 1e-6f);
  EXPECT_NEAR(out[4], 0.1f, 1e-6f);
  EXPECT_NEAR(out[6], 0.3f, 1e-6f);
  EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(AudioMixerTest, VoicesKeepTheirPlaceAcrossUpdatesAndStopWhenDropped) {
  const AudioClip clip = ramp(8);
  AudioMixer m;
  m.update({{7, &clip, 1, 1, false, 0}});
  mixFrames(m, 2);
  // The same id goes on from its own position although the start given is 0 again: two frames are
  // used up, so the third sample, 0.3, comes next.
  m.update({{7, &clip, 1, 1, false, 0}});
  EXPECT_NEAR(mixFrames(m, 1)[0], 0.3f, 1e-6f) << "went on from where it was";
  // The list is the whole of what should sound, so leaving an id out stops it.
  m.update({});
  EXPECT_EQ(mixFrames(m, 1)[0], 0.0f);
}

TEST(AudioMixerTest, AFinishedVoiceStillAskedForDoesNotStartAgain) {
  const AudioClip clip = ramp(2);
  AudioMixer m;
  m.update({{3, &clip, 1, 1, false, 0}});
  mixFrames(m, 4);
  // The two samples ran out within the four frames. Were the ended id forgotten, this update would
  // start the clip again and 0.1 would be heard.
  m.update({{3, &clip, 1, 1, false, 0}});
  EXPECT_EQ(mixFrames(m, 2)[0], 0.0f);
}

TEST(AudioMixerTest, NewVoiceStartsWhereTheEngineSaysItIs) {
  const AudioClip clip = ramp(4);  // 1000 samples a second
  AudioMixer m;
  m.update({{1, &clip, 1, 1, false, 0.002}});
  // 0.002 s at 1000 samples a second is sample 2, whose value is 0.3.
  EXPECT_NEAR(mixFrames(m, 1)[0], 0.3f, 1e-6f);
}

TEST(SourceVoicesTest, PlayingSourcesAndOneShotsBecomeVoices) {
  Engine engine;
  ClipLibrary clips(8000);
  Object& o = Object::create("Speaker");
  auto& source = o.add<AudioSource>();
  // Keeps the first frame from starting the clip, so the first gathering finds no voices.
  source.playOnAwake = false;
  source.setClip("music");
  source.loop = true;
  source.setVolume(0.5f);
  engine.frame(1.0 / 60);
  std::vector<std::string> unknown;
  EXPECT_TRUE(gatherSourceVoices(clips, unknown).empty());

  Audio::setMasterVolume(0.5f);
  source.play();
  source.playOneShot("horn");
  source.playOneShot("horn");
  // Not in the library: it gives no voice and its name is reported in unknown, so four started
  // sounds make three voices.
  source.playOneShot("thunder");
  const auto voices = gatherSourceVoices(clips, unknown);
  // Put back before the assertions, since a failed ASSERT leaves the test and would keep the half
  // volume for later ones.
  Audio::setMasterVolume(1);
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(voices[0].clip, clips.find("music"));
  EXPECT_TRUE(voices[0].loop);
  EXPECT_NEAR(voices[0].gain, 0.25f, 1e-6f) << "volume times master volume";
  EXPECT_EQ(voices[1].clip, clips.find("horn"));
  EXPECT_NE(voices[1].id, voices[2].id) << "two one-shots of a clip at once are two voices";
  EXPECT_EQ(unknown, std::vector<std::string>{"thunder"});

  source.pause();
  EXPECT_EQ(gatherSourceVoices(clips, unknown).size(), 2u) << "a paused clip is silent, its one-shots go on";
}

TEST(SourceVoicesTest, VoiceIdsStayTheSameFromFrameToFrame) {
  Engine engine;
  ClipLibrary clips(8000);
  auto& source = Object::create("Speaker").add<AudioSource>();
  source.setClip("music");
  engine.frame(1.0 / 60);
  source.play();
  std::vector<std::string> unknown;
  // The mixer keeps a voice's place by its id, so an id that changed between frames would start
  // the clip over.
  const uint64_t first = gatherSourceVoices(clips, unknown).at(0).id;
  engine.frame(1.0 / 60);
  EXPECT_EQ(gatherSourceVoices(clips, unknown).at(0).id, first);
}

TEST(AudioOutputTest, NoSoundDeviceMeansNoOutputAndAReason) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string why;
  EXPECT_EQ(AudioOutput::open(why), nullptr);
  EXPECT_FALSE(why.empty());
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioOutputTest, OpensOnSdlsSilentDriverAndTakesVoices) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  auto out = AudioOutput::open(why);
  // The driver is chosen while opening, so the variable can go before the ASSERT below might leave
  // the test.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(out, nullptr) << why;
  EXPECT_GT(out->sampleRate(), 0);
  Engine engine;
  auto& source = Object::create("Speaker").add<AudioSource>();
  source.setClip("chime");
  source.play();
  engine.frame(1.0 / 60);
  out->sync();
  EXPECT_EQ(out->soundingVoices(), 1u);
  source.stop();
  // Gathers the sources again after the stop, so the count that follows reflects it.
  out->sync();
  EXPECT_EQ(out->soundingVoices(), 0u);
}

}  // namespace
