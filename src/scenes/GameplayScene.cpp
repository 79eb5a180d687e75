// The gameplay scene, build index 3 ("gameplay"): one level's run. The level manager and the
// stop manager with the interface, the cameras, the music and horn, and the level content
// (town, buses, passengers, level templates).
#include <string>
#include <vector>

#include "ads/FireBaseRemoteConfig.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/CameraFollowScript.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/DrivingFeedback.h"
#include "gameplay/FailReason.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/Tutorial.h"
#include "gameplay/cameraSwitch.h"
#include "gameplay/levels/LevelContent.h"
#include "menu/SettingsMenu.h"
#include "menu/SoundManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/physics/ChaseCamera.h"
#include "gameplay/levels/GameplayContent.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EventLogger.h"
#include "scenes/GameplaySceneInterface.h"
#include "scenes/RewardPanels.h"
#include "scenes/ServiceObjects.h"

namespace {

using eng::Object;


eng::AudioSource& audioSource(Object& parent, const std::string& name, const std::string& clip, bool loop) {
  auto& source = Object::create(name, &parent).add<eng::AudioSource>();
  if (!clip.empty()) source.setClip(clip);
  source.loop = loop;
  source.playOnAwake = false;  // the level start plays the music; effects wait to be played
  return source;
}

struct AudioParts {
  SoundManager& sound;
  DrivingFeedback& feedback;
};

AudioParts buildAudio(LevelManager& level) {
  Object& audio = Object::create("SoundAndMusic");
  eng::AudioSource& music = audioSource(audio, "Music", "music", true);
  eng::AudioSource& effects = audioSource(audio, "Effects", "", false);
  eng::AudioSource& click = audioSource(audio, "Click", "click", false);
  eng::AudioSource& horn = audioSource(audio, "Horn", "horn", true);  // sounds for as long as it is held
  eng::AudioSource& feedback = audioSource(audio, "Feedback", "", false);
  eng::AudioSource& engine = audioSource(audio, "Engine", "engine", true);
  level.music = &music;
  level.Hornn = &horn;

  auto& sound = Object::create("SoundManager").add<SoundManager>();
  sound.audioClips = {"chime"};
  sound.sceneAudioSource = &effects;
  sound.ClickSound = &click;
  sound.SoundAndMusicParent = &audio;
  sound.Music = &music.object();
  sound.allaudioSources = {&effects.object(), &click.object(), &horn.object(), &feedback.object(), &engine.object()};

  auto& driving = Object::create("DrivingFeedback").add<DrivingFeedback>();
  driving.effects = &feedback;
  driving.engineSound = &engine;
  return {sound, driving};
}

// The chase camera renders the world and is the scene's main camera, so the panel view (which
// lets the main camera draw nothing) makes the panels cheap.
Object& buildCameras(LevelManager& level, DrivingFeedback& feedback) {
  Object& chase = Object::create("VehicleCamera");
  chase.tag = "MainCamera";
  feedback.chaseCamera = &chase.add<eng::ChaseCamera>();
  level.MainCamera = &chase.add<eng::Camera>();
  level.VehicleCamera = &chase;

  Object& sun = Object::create("Sun");
  sun.setEuler({50, 30, 0});
  sun.add<eng::DirectionalLight>();

  Object::create("LookAround").add<CameraFollowScript>();
  return chase;
}

// Everything the content provides goes to the managers here, and nowhere else.
void applyContent(const GameplayContent& c, LevelManager& level, BusStopManager& stops, Object& chaseCamera) {
  level.myCars = c.buses;
  level.FPSCam = c.interiorCameras;
  level.Levels = c.levels;
  level.SpawnPoints = c.spawnPoints;
  stops.myBus = c.busModels;
  stops.door = c.doors;
  stops.animatedDoor = c.doorLeaves;
  stops.BusExteriors = c.exteriors;
  stops.Interior24_29_23 = c.interiors24_29_23;
  stops.Interior12_25_19_800 = c.interiors12_25_19_800;
  stops.Interior21 = c.interiors21;
  stops.characters = c.passengers;
  // Each bus looks around through its own cabin camera; the shown bus's switch registers last.
  for (size_t i = 0; i < c.buses.size() && i < c.interiorCameras.size(); ++i) {
    c.buses[i]->add<ImpactSensor>();
    auto& cameras = c.buses[i]->add<cameraSwitch>();
    cameras.vehicleCamera = &chaseCamera;
    cameras.internalCamera = c.interiorCameras[i];
  }
}

void buildGameplayScene() {
  gameplay::forgetFailReason();
  // The first object, so a level played straight from launch has ads.
  scenes::buildAdsManager();
  scenes::ensureEventLogger();
  Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  scenes::buildServiceObjects();
  rewardsui::rewardedVideoAds();  // the clear and fail panels' videos pay through it
  // Built first, so its first frame (the level start) runs before the stop manager's, which
  // needs the copied template's stops.
  auto& level = Object::create("LevelManager").add<LevelManager>();
  auto& stops = Object::create("BusStopManager").add<BusStopManager>();
  auto& tutorial = Object::create("Tutorial").add<Tutorial>();
  auto& desktop = Object::create("DesktopControls").add<DesktopControls>();
  level.LevelsTimes = levels::loadLevelTimes();
  level.rateUsAddress = "market://details?id=" + eng::Engine::current().app.packageId;

  const AudioParts audio = buildAudio(level);
  Object& chaseCamera = buildCameras(level, audio.feedback);
  desktop.settings = &buildGameplayInterface(level, stops, tutorial, audio.sound);
  applyContent(levels::loadGameplayContent(LevelManager::templatesFor(gameplay::levelNumber())), level, stops,
               chaseCamera);
}

[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({3, "gameplay", buildGameplayScene}), true);

}  // namespace
