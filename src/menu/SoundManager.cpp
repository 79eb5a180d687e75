#include "menu/SoundManager.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/audio/Audio.h"
#include "state/PrefKeys.h"

std::string SoundManager::_SOUND_PP = keys::Sound;
std::string SoundManager::_MUSIC_PP = keys::Music;
std::string SoundManager::_SOUNDVOLUME_PP = keys::SoundVolume;
std::string SoundManager::_MUSICVOLUME_PP = keys::MusicVolume;

namespace {
void logNull(const char* field) { eng::Log::print(std::string(field) + " is Null"); }
// Sliders move in whole steps; a stored step is the value cut toward zero.
int stepOf(const eng::Slider& slider) { return static_cast<int>(std::trunc(slider.value())); }
}  // namespace

void SoundManager::created() { instance = this; }

// Re-applies what the store holds and writes nothing back: the store already has it, or
// its absence stands for the default.
void SoundManager::firstFrame() {
  checkValueChanged = false;
  showSound(eng::prefs().getInt(_SOUND_PP, kDefaultSound));
  showMusic(eng::prefs().getInt(_MUSIC_PP, kDefaultMusic));
  SetMusicVolume();  // both return at once while the flag is down
  SetSoundVolume();
  const float soundStep = showStoredStep(soundVolumeSlider.get(), "soundVolumeSlider", _SOUNDVOLUME_PP, kDefaultSoundVolume);
  const float musicStep = showStoredStep(musicVolumeSlider.get(), "musicVolumeSlider", _MUSICVOLUME_PP, kDefaultMusicVolume);
  setMusicSourceVolume(musicStep);
  eng::Audio::setMasterVolume(soundStep / 10);
  checkValueChanged = true;
}

// The slider shows the stored step (its change notification is ignored while the flag is
// down); the step it then holds is the one applied. Without a slider the stored step applies.
float SoundManager::showStoredStep(eng::Slider* slider, const char* sliderName, const std::string& key, int fallback) {
  const int stored = eng::prefs().getInt(key, fallback);
  if (!slider) {
    logNull(sliderName);
    return static_cast<float>(stored);
  }
  slider->setValue(static_cast<float>(stored));
  return slider->value();
}

void SoundManager::SetSound(int choice) {
  if (showSound(choice)) eng::prefs().setInt(_SOUND_PP, choice);
}

void SoundManager::SetMusic(int choice) {
  if (showMusic(choice)) eng::prefs().setInt(_MUSIC_PP, choice);
}

// Shows (1) or hides (0) every effect carrier; false for any other choice.
bool SoundManager::showSound(int choice) {
  if (choice != 0 && choice != 1) return false;
  for (const auto& carrier : allaudioSources)
    if (carrier) carrier->setActive(choice == 1);
  return true;
}

bool SoundManager::showMusic(int choice) {
  if (choice != 0 && choice != 1) return false;
  if (!Music) {
    logNull("Music");
    return false;
  }
  Music->setActive(choice == 1);
  return true;
}

void SoundManager::SetMusicVolume() {
  if (!checkValueChanged) return;
  if (!musicVolumeSlider) {
    logNull("musicVolumeSlider");
    return;
  }
  eng::prefs().setInt(_MUSICVOLUME_PP, stepOf(*musicVolumeSlider));
  setMusicSourceVolume(musicVolumeSlider->value());
}

void SoundManager::SetSoundVolume() {
  if (!checkValueChanged) return;
  if (!soundVolumeSlider) {
    logNull("soundVolumeSlider");
    return;
  }
  eng::prefs().setInt(_SOUNDVOLUME_PP, stepOf(*soundVolumeSlider));
  eng::Audio::setMasterVolume(soundVolumeSlider->value() / 10);
}

void SoundManager::setMusicSourceVolume(float step) {
  eng::AudioSource* source = Music ? Music->get<eng::AudioSource>() : nullptr;
  if (!source) {
    logNull("Music");
    return;
  }
  source->setVolume(step / 10);
}

void SoundManager::PlayAudio(int index) {
  if (!sceneAudioSource) {
    logNull("sceneAudioSource");
    return;
  }
  sceneAudioSource->setPitch(1);
  sceneAudioSource->setVolume(1);
  playClip(index);
}

void SoundManager::PlayAudioRandomPitch(int index) {
  if (!sceneAudioSource) {
    logNull("sceneAudioSource");
    return;
  }
  // A whole pitch drawn from 1 up to but not including 2 can only be 1.
  sceneAudioSource->setPitch(1);
  playClip(index);
}

// One-shots overlap whatever the source still plays.
void SoundManager::playClip(int index) {
  if (index < 0 || index >= static_cast<int>(audioClips.size())) {
    eng::Log::error("SoundManager: no audio clip " + std::to_string(index) + " (there are " +
                    std::to_string(audioClips.size()) + ")");
    return;
  }
  sceneAudioSource->playOneShot(audioClips[static_cast<size_t>(index)]);
}

void SoundManager::playClick() {
  if (!ClickSound) {
    logNull("ClickSound");
    return;
  }
  ClickSound->play();
}

ENG_REGISTER_TYPE(SoundManager);

void SoundManager::reflect(eng::TypeBuilder<SoundManager>& t) {
  t.instance(&instance)
      .staticField("_SOUND_PP", &_SOUND_PP)
      .staticField("_MUSIC_PP", &_MUSIC_PP)
      .staticField("_SOUNDVOLUME_PP", &_SOUNDVOLUME_PP)
      .staticField("_MUSICVOLUME_PP", &_MUSICVOLUME_PP)
      .field("audioClips", &SoundManager::audioClips)
      .field("sceneAudioSource", &SoundManager::sceneAudioSource)
      .field("musicVolumeSlider", &SoundManager::musicVolumeSlider)
      .field("soundVolumeSlider", &SoundManager::soundVolumeSlider)
      .field("ClickSound", &SoundManager::ClickSound)
      .field("SoundAndMusicParent", &SoundManager::SoundAndMusicParent)
      .field("Music", &SoundManager::Music)
      .field("allaudioSources", &SoundManager::allaudioSources)
      .field("checkValueChanged", &SoundManager::checkValueChanged)
      .op("SetSound", &SoundManager::SetSound)
      .op("SetMusic", &SoundManager::SetMusic)
      .op("SetMusicVolume", &SoundManager::SetMusicVolume)
      .op("SetSoundVolume", &SoundManager::SetSoundVolume)
      .op("PlayAudio", &SoundManager::PlayAudio)
      .op("PlayAudioRandomPitch", &SoundManager::PlayAudioRandomPitch)
      .op("playClick", &SoundManager::playClick);
}
