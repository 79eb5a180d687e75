// A sound source: its clip plays, loops, pauses and stops; one-shots play other clips over it,
// any number at once. Headless runs keep only this state; the window mixes the voices.
//
// Playback advances with real time times the pitch, so sounds go on while the game is paused
// (time scale 0), as on the device. A voice of a clip of known length (AudioClips) ends at the
// clip's end unless it loops; one of unknown length plays until stopped. A hidden source plays
// nothing: hiding stops it, and showing it again plays its clip when playOnAwake is set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

struct AudioVoice {
  std::string clip;
  float volumeScale = 1;  // a one-shot's own scale; 1 for the source's clip
  double startedAt = 0;   // the engine's real time when it started
  double position = 0;    // seconds into the clip
};

class AudioSource : public Component {
 public:
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  const std::string& clip() const { return clip_; }
  void setClip(std::string name);  // a different clip stops the one playing
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  // Volume clamped to 0..1, pitch to -3..3 (its size sets the speed); not-a-number is refused.
  void setVolume(float v);
  void setPitch(float p);

  void play();  // the clip from its start; nothing while hidden or without a clip
  void stop();  // the clip and every one-shot
  void pause();
  void unPause();
  void playOneShot(const std::string& clip, float volumeScale = 1);

  bool isPlaying() const { return main_.has_value() && !paused_; }  // the source's own clip
  bool isPaused() const { return paused_; }
  double time() const { return main_ ? main_->position : 0; }
  const std::optional<AudioVoice>& clipVoice() const { return main_; }
  const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
  // What the listener hears of a voice at scale 1: volume × master volume, 0 when muted.
  float audibleVolume() const;

  void shown() override;
  void hidden() override;
  void frame() override;

  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  std::string trySetVolume(float v);
  std::string trySetPitch(float p);
  void setPlaying(bool on);
  void report(const std::string& refusal) const;
  AudioVoice startVoice(const std::string& clip, float volumeScale) const;

  std::string clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool paused_ = false;
  std::optional<AudioVoice> main_;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace eng
