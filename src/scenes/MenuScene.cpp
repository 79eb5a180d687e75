// The main-menu scene, build index 1: the menu controller and the garage with every panel, the
// garage's 3D set in front of the menu camera, the menu's sounds, and the run's event logger.
#include "menu/GarageManager.h"
#include "menu/MainManager.h"
#include "menu/SoundManager.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EventLogger.h"
#include "scenes/ServiceObjects.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiKit.h"
#include "services/AskConsentOnce.h"
#include "services/GDPR.h"

namespace menuscene {

eng::Object& menuObject(const Build& b) { return b.menu.object(); }
eng::Object& garageObject(const Build& b) { return b.garage.object(); }

}  // namespace menuscene

namespace {

using eng::Object;

eng::AudioSource& audioSource(Object& parent, const std::string& name, const std::string& clip, bool loop) {
  auto& source = Object::create(name, &parent).add<eng::AudioSource>();
  if (!clip.empty()) source.setClip(clip);
  source.loop = loop;
  source.playOnAwake = loop;  // the menu music starts with the scene
  return source;
}

SoundManager& buildSound() {
  Object& audio = Object::create("SoundAndMusic");
  eng::AudioSource& music = audioSource(audio, "Music", "music", true);
  eng::AudioSource& effects = audioSource(audio, "Effects", "", false);
  eng::AudioSource& click = audioSource(audio, "Click", "click", false);
  auto& sound = Object::create("SoundManager").add<SoundManager>();
  sound.audioClips = {"click", "panel_close", "panel_open"};  // browse, close, open
  sound.sceneAudioSource = &effects;
  sound.ClickSound = &click;
  sound.SoundAndMusicParent = &audio;
  sound.Music = &music.object();
  sound.allaudioSources = {&effects.object(), &click.object()};
  return sound;
}

eng::Camera& buildCamera() {
  Object& o = Object::create("MainCamera");
  o.tag = "MainCamera";
  o.setPosition({0, 3.2f, -15});
  o.setEuler({8, 0, 0});
  auto& camera = o.add<eng::Camera>();
  camera.clearMode = eng::Camera::ClearMode::Solid;
  camera.backgroundColor = kit::kNight;
  camera.fieldOfView = 50;
  Object& sun = Object::create("Sun");
  sun.setEuler({45, -35, 0});
  sun.add<eng::DirectionalLight>();
  return camera;
}

void buildMenu() {
  scenes::buildAdsManager();  // the first persistent object
  scenes::ensureEventLogger();
  Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  // The consent form is asked on the menu's first entry of a run, the one after the splash.
  scenes::buildServiceObjects().object().add<AskConsentOnce>();
  SoundManager& sound = buildSound();
  eng::Camera& camera = buildCamera();
  // The garage is built first so that its first frame (the saved bus on display) runs before
  // the menu entry, which may open the garage straight away.
  auto& garage = Object::create("GarageManager").add<GarageManager>();
  auto& menu = Object::create("MainManager").add<MainManager>();
  menu.MainCamera = &camera;
  Object& canvas = kit::screenCanvas("Canvas", 0);
  const menuscene::Build b{menu, garage, sound, canvas};

  // Later siblings draw on top: the garage's panel over its 3D set, the main panel, the other
  // panels, the notices, the loading overlay last of all.
  menuscene::buildGarage(b);
  menuscene::buildMainPanel(b);
  menuscene::buildModesPanel(b);
  menuscene::buildLevelsPanel(b);
  menuscene::buildStorePanel(b);
  menuscene::buildSettingsPanel(b);
  menuscene::buildNotices(b);
  menuscene::buildRewardedVideos(b);
  menuscene::buildLoadingOverlay(b);
}

[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({1, "menu", buildMenu}), true);

}  // namespace
