// A scene's sound settings and its short sound effects. On its first frame it applies the
// stored settings (effects and music on or off, two volume steps); the settings controls call
// its operations when the player changes them, and other screens play numbered clips.
//
// The sound slider sets the master volume, which scales everything, music included; the music
// slider scales the music source only. Steps are 0 to 10; volume = step / 10.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Slider.h"

namespace eng {
class Object;
}

class SoundManager : public eng::Component {
 public:
  static inline eng::Ref<SoundManager> instance;

  static std::string _SOUND_PP;
  static std::string _MUSIC_PP;
  static std::string _SOUNDVOLUME_PP;
  static std::string _MUSICVOLUME_PP;

  std::vector<std::string> audioClips;  // clip names, by the index PlayAudio takes
  eng::Ref<eng::AudioSource> sceneAudioSource;
  eng::Ref<eng::Slider> musicVolumeSlider;
  eng::Ref<eng::Slider> soundVolumeSlider;
  eng::Ref<eng::AudioSource> ClickSound;
  eng::Ref<eng::Object> SoundAndMusicParent;
  eng::Ref<eng::Object> Music;
  std::vector<eng::Ref<eng::Object>> allaudioSources;  // the effect carriers the sound switch shows or hides
  // False while the stored settings are applied, so the sliders' change notifications then
  // write nothing back.
  bool checkValueChanged = false;

  static constexpr int kDefaultSound = 1;
  static constexpr int kDefaultMusic = 1;
  static constexpr int kDefaultSoundVolume = 10;
  static constexpr int kDefaultMusicVolume = 4;

  void created() override;
  void firstFrame() override;

  void SetSound(int choice);
  void SetMusic(int choice);
  void SetMusicVolume();
  void SetSoundVolume();
  void PlayAudio(int index);
  void PlayAudioRandomPitch(int index);
  void playClick();

  static void reflect(eng::TypeBuilder<SoundManager>& t);

 private:
  bool showSound(int choice);
  bool showMusic(int choice);
  float showStoredStep(eng::Slider* slider, const char* sliderName, const std::string& key, int fallback);
  void setMusicSourceVolume(float step);
  void playClip(int index);
};
