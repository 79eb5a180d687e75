/*
 * Assembles the sandbox's test interface in code: the audio carriers and the sound manager first,
 * then the controls that drive them. Clicks and slider changes reach the manager through bind, by
 * component and operation name, so renaming an operation there has to be matched in the strings
 * here. The manager in turn holds pointers to the audio sources and to the two volume sliders. Two
 * readouts, a turning square and a separate canvas of driving controls are added last.
 */
#include "scenes/SandboxInterface.h"

#include <string>

#include "gameplay/Rotate.h"
#include "menu/SoundManager.h"
#include "menu/ui/FpsCounter.h"
#include "menu/ui/UIViewUsedMemory.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/UiKit.h"

namespace {

using eng::Object;
using eng::Vec2;

using kit::kCalm;
using kit::kInk;

// Sets a field as scene data does: the way in for fields a class keeps to itself.
void author(eng::Component& c, const std::string& field, eng::Component* value) {
  // The lookup is by name at run time, so a misspelt or renamed field still compiles and shows up
  // only as a logged error. An empty refusal means the value was accepted.
  const eng::FieldInfo* f = eng::Reflection::of(c)->field(field);
  const std::string refusal = f ? f->set(&c, value) : "no such field";
  if (!refusal.empty()) eng::Log::error("Sandbox interface: " + field + ": " + refusal);
}

using kit::element;
using kit::topLeft;

eng::Text& label(Object& o, const std::string& text, eng::Text::Align align, int size = 18) {
  return kit::write(o, text, size, align);
}

eng::Image& fill(Object& o, eng::Color c) { return kit::paint(o, c); }

// A button whose click calls `operation` on the sound manager with `argument`, then its click
// sound (which the effects switch mutes like any other effect).
void soundButton(Object& parent, const std::string& name, Vec2 centre, const std::string& caption, Object& manager,
                 const std::string& operation, eng::Value argument) {
  Object& o = element(parent, name, centre, {90, 40});
  fill(o, kCalm);
  auto& button = o.add<eng::Button>();
  button.onClick.bind(manager, "SoundManager", operation, std::move(argument));
  button.onClick.bind(manager, "SoundManager", "playClick");
  label(Object::create("Label", &o), caption, eng::Text::Align::MiddleCenter);
}

// The slider moves in whole steps from 0 to 10, so the operation has to work with that range and
// not with 0 to 1.
eng::Slider& volumeSlider(Object& parent, const std::string& name, Vec2 centre, Object& manager,
                          const std::string& operation) {
  return kit::stepSlider(parent, name, centre, {200, 20}, 10, manager, "SoundManager", operation, kit::kTrack, kCalm);
}

// `loop` settles two things at once: whether the clip repeats and whether it starts by itself. The
// clip is left unset when no name is given.
Object& audioCarrier(Object& parent, const std::string& name, const std::string& clip, bool loop) {
  Object& o = Object::create(name, &parent);
  auto& source = o.add<eng::AudioSource>();
  if (!clip.empty()) source.setClip(clip);
  source.loop = loop;
  source.playOnAwake = loop;  // the music starts with the scene; effects wait to be played
  return o;
}

// The manager must exist before this runs, since the controls bind to its object and its slider
// fields are filled in here. Rows are placed from the panel's centre. The panel itself spans x 240
// to 620, inside the 640 that half the reference canvas measures.
void buildSettingsPanel(Object& canvas, Object& managerObject, SoundManager& manager) {
  Object& panel = element(canvas, "Settings", {430, 110}, {380, 340});
  fill(panel, kit::kOverlay);
  label(element(panel, "Title", {0, 140}, {340, 36}), "Settings", eng::Text::Align::MiddleCenter, 24);

  label(element(panel, "EffectsLabel", {-110, 80}, {120, 40}), "Effects", eng::Text::Align::MiddleLeft);
  soundButton(panel, "SoundOn", {20, 80}, "On", managerObject, "SetSound", 1);
  soundButton(panel, "SoundOff", {120, 80}, "Off", managerObject, "SetSound", 0);
  label(element(panel, "MusicLabel", {-110, 25}, {120, 40}), "Music", eng::Text::Align::MiddleLeft);
  soundButton(panel, "MusicOn", {20, 25}, "On", managerObject, "SetMusic", 1);
  soundButton(panel, "MusicOff", {120, 25}, "Off", managerObject, "SetMusic", 0);

  label(element(panel, "SoundVolumeLabel", {-110, -35}, {120, 30}), "Volume", eng::Text::Align::MiddleLeft);
  // The link runs both ways: the slider calls the manager when it changes, and the manager keeps
  // the slider.
  manager.soundVolumeSlider = &volumeSlider(panel, "SoundVolume", {70, -35}, managerObject, "SetSoundVolume");
  label(element(panel, "MusicVolumeLabel", {-110, -85}, {120, 30}), "Music volume", eng::Text::Align::MiddleLeft);
  manager.musicVolumeSlider = &volumeSlider(panel, "MusicVolume", {70, -85}, managerObject, "SetMusicVolume");

  soundButton(panel, "TestSound", {0, -140}, "Test", managerObject, "PlayAudio", 2);
}

}  // namespace

void buildSandboxInterface() {
  Object& audio = Object::create("SoundAndMusic");
  Object& music = audioCarrier(audio, "Music", "music", true);
  Object& effects = audioCarrier(audio, "Effects", "", false);
  Object& click = audioCarrier(audio, "Click", "click", false);

  Object& managerObject = Object::create("SoundManager");
  auto& manager = managerObject.add<SoundManager>();
  manager.audioClips = {"door", "panel_close", "panel_open"};
  manager.sceneAudioSource = effects.get<eng::AudioSource>();
  manager.ClickSound = click.get<eng::AudioSource>();
  manager.SoundAndMusicParent = &audio;
  manager.Music = &music;
  // Only the two effect carriers are listed; the music has its own field above, which keeps it
  // apart from them.
  manager.allaudioSources = {&effects, &click};

  Object& canvas = kit::screenCanvas("Interface", 0);

  buildSettingsPanel(canvas, managerObject, manager);

  Object& fps = topLeft(canvas, "Fps", {16, -16}, {260, 28});
  fps.add<FpsCounter>().fpsDisplay = &label(fps, "", eng::Text::Align::MiddleLeft);

  // The frames label reaches from -16 down to -44, so starting at -48 leaves 4 units between the
  // two lines.
  Object& memory = topLeft(canvas, "Memory", {16, -48}, {260, 28});
  author(memory.add<UIViewUsedMemory>(), "memoryText", &label(memory, "", eng::Text::Align::MiddleLeft));

  Object& spinner = element(canvas, "Spinner", {-590, 200}, {40, 40});
  // Pure decoration, so it lets pointers through to whatever lies behind it.
  fill(spinner, kCalm).raycastTarget = false;
  spinner.add<rotate>().Speed = 2;

  // The lower sorting order draws the driving controls beneath the settings panel and the
  // readouts.
  Object& driving = kit::screenCanvas("DrivingControls", -1);
  kit::drivingControls(kit::stretched(driving, "ControlsPanel"), kCalm);
}
