/*
 * Tracks what a source is playing: play() and playOneShot() create voices at position 0, frame()
 * moves them on and drops those that have run out, and stop() discards them all. The main clip and
 * the one-shots share one pause flag and one pitch. Volume and pitch each have a trySet form that
 * returns a refusal text, empty on success; the reflected properties use it directly, while the
 * public setters pass its result to report() for the log.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/AudioClips.h"

namespace eng {

void AudioSource::setClip(std::string name) {
  // Setting the same name again leaves a playing clip undisturbed.
  if (name == clip_) return;
  clip_ = std::move(name);
  // Only the main voice goes: one-shots carry their own clip names and play on, and a pause stays
  // in force.
  main_.reset();
}

std::string AudioSource::trySetVolume(float v) {
  if (!std::isfinite(v)) return "the volume must be a number from 0 to 1";
  volume_ = std::clamp(v, 0.0f, 1.0f);
  return {};
}

std::string AudioSource::trySetPitch(float p) {
  if (!std::isfinite(p)) return "the pitch must be a number from -3 to 3";
  pitch_ = std::clamp(p, -3.0f, 3.0f);
  return {};
}

void AudioSource::report(const std::string& refusal) const {
  if (!refusal.empty()) Log::error("AudioSource on " + object().path() + ": " + refusal);
}

void AudioSource::setVolume(float v) { report(trySetVolume(v)); }
void AudioSource::setPitch(float p) { report(trySetPitch(p)); }

float AudioSource::audibleVolume() const { return mute ? 0 : volume_ * Audio::masterVolume(); }

AudioVoice AudioSource::startVoice(const std::string& clip, float volumeScale) const {
  return {clip, volumeScale, Engine::current().time().real, 0};
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip_.empty()) return;
  // Replaces any voice already there, so playing a clip that is under way starts it over. Lifting
  // the pause also lets waiting one-shots move again.
  main_ = startVoice(clip_, 1);
  paused_ = false;
}

void AudioSource::stop() {
  main_.reset();
  oneShots_.clear();
  // Without this, one-shots started after a stop would stay frozen by a pause made before it.
  paused_ = false;
}

// The flag holds even with nothing playing: a one-shot added meanwhile waits at position 0 until
// unPause(), play() or stop().
void AudioSource::pause() { paused_ = true; }
void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(const std::string& clip, float volumeScale) {
  if (clip.empty()) {
    Log::error("AudioSource on " + object().path() + ": playOneShot needs a clip");
    return;
  }
  if (!isActiveAndEnabled()) return;
  // A negative scale becomes 0, and so does NaN, since std::max keeps its first argument when the
  // comparison fails. There is no upper limit.
  oneShots_.push_back(startVoice(clip, std::max(0.0f, volumeScale)));
}

void AudioSource::setPlaying(bool on) {
  if (on) play();
  else stop();
}

void AudioSource::shown() {
  if (playOnAwake) play();
}

void AudioSource::hidden() { stop(); }

void AudioSource::frame() {
  if (paused_) return;
  // Only the size of the pitch counts: at -2, a frame of 0.5 s moves each voice 1 s forward. A
  // pitch of 0 holds voices where they are.
  const double step = Engine::current().time().realDelta * std::fabs(pitch_);
  if (main_) {
    main_->position += step;
    if (auto length = AudioClips::length(main_->clip)) {
      // The remainder keeps the overshoot, so a loop stays in time: 2.3 s into a 2 s clip becomes
      // 0.3 s. AudioClips refuses lengths that are not positive, so the divisor is never zero.
      if (loop) main_->position = std::fmod(main_->position, *length);
      else if (main_->position >= *length) main_.reset();
    }
  }
  // One-shots ignore loop. All are advanced first, then the finished ones are removed in one pass;
  // one without a known length stays until stop().
  for (auto& v : oneShots_) v.position += step;
  std::erase_if(oneShots_, [](const AudioVoice& v) {
    auto length = AudioClips::length(v.clip);
    return length && v.position >= *length;
  });
}

ENG_REGISTER_TYPE(AudioSource);

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  // Writing true to "playing" goes through play(), so it restarts a clip that is already under
  // way.
  t.property("clip", &AudioSource::clip, &AudioSource::setClip)
      .property("volume", &AudioSource::volume, &AudioSource::trySetVolume)
      .property("pitch", &AudioSource::pitch, &AudioSource::trySetPitch)
      .property("playing", &AudioSource::isPlaying, &AudioSource::setPlaying)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .readOnly<float>("time", [](const AudioSource& s) { return static_cast<float>(s.time()); })
      .readOnly<int>("oneShots", [](const AudioSource& s) { return static_cast<int>(s.oneShots().size()); })
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unPause)
      .op("PlayOneShot", &AudioSource::playOneShot);
}

}  // namespace eng
