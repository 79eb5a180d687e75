// The controller of one level in the gameplay scene. On its first frame it resets the level's
// flags and panels, places the selected bus, copies the level template into the scene, applies
// the driving view and, in timed mode, starts the countdown. It owns the camera choice and the
// horn, and the outcome flows: clear, fail, pause and the ways out of the scene
// (LevelManagerOutcomes.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/Tween.h"

class LevelManager : public eng::Component {
 public:
  static inline eng::Ref<LevelManager> instance;
  static constexpr int kLevelClearCoins = 200;
  static constexpr int kLastLevel = 60;
  static constexpr int kOwnTemplates = 29;  // levels above replay one of templates 10 to 29
  static constexpr int kFirstRepeatedTemplate = 10;
  // The templates `level` can play: its own up to 29, every one it may draw above.
  static std::vector<int> templatesFor(int level);

  eng::Ref<eng::Text> curent_level_text;
  eng::Ref<eng::Text> CoinText;
  std::vector<eng::Ref<eng::Object>> myCars;       // per vehicle
  std::vector<eng::Ref<eng::Object>> SpawnPoints;  // per template
  eng::Ref<eng::Object> loadingPanel;
  eng::Ref<eng::Image> loadingFills;
  eng::Ref<eng::AudioSource> music;
  eng::Ref<eng::Camera> MainCamera;
  eng::Ref<eng::Object> VehicleCamera;
  std::vector<eng::Ref<eng::Object>> FPSCam;  // per vehicle
  eng::Ref<eng::Object> ChangeCam;
  eng::Ref<eng::Object> congratsPanel;
  eng::Ref<eng::Object> BusGive;
  eng::Ref<eng::Object> BusGavee;
  std::vector<eng::Ref<eng::Object>> Levels;  // per template
  std::vector<float> LevelsTimes;             // by level number; entry 0 is never read
  eng::Ref<eng::Image> TimerImage;
  eng::Ref<eng::Object> Canvas;
  eng::Ref<eng::Object> secondsStars;
  eng::Ref<eng::Object> TwoXRewardButton;
  eng::Ref<eng::Object> TimeTextParent;
  eng::Ref<eng::Object> TaptoContinueHome;
  eng::Ref<eng::Object> TaptoContinueNext;
  eng::Ref<eng::Object> NextButton;
  eng::Ref<eng::Object> skipLevelButton;
  eng::Ref<eng::Object> RateUspanel;
  eng::Ref<eng::Object> PausePanel;
  eng::Ref<eng::Object> LevelClearPanel;
  eng::Ref<eng::Object> LevelFailPanel;
  eng::Ref<eng::Object> GameplayPanel;
  eng::Ref<eng::Object> VehicleCanvas;
  float timeTookFloat = 0;
  float TotalTime = 0;
  bool canClear = false;
  bool canFail = false;
  bool isPaused = false;
  bool isMode2 = false;
  eng::Ref<eng::Text> timeTook;
  eng::Ref<eng::Text> myTime;
  eng::Ref<eng::AudioSource> Hornn;
  int RepeatingLevel = 0;
  int currentCar = 1;
  eng::Random rand;
  eng::Ref<eng::Object> adBtn;
  eng::Ref<eng::Object> pin;
  bool levelStart = false;
  int levelClearCoins = 0;
  eng::Ref<eng::Object> doubleRewardedPanel;
  eng::Ref<eng::Text> doubleRewardTxt;
  bool fps = false;
  std::string rateUsAddress;  // this game's store page, a setting of the scene

  void created() override;
  void firstFrame() override;
  void frame() override;
  void physicsStep() override;

  // --- level run ---------------------------------------------------------------------------
  void SetLevel();
  eng::Routine SpawnCar();
  void TimeBased();
  void ChangeCamera();
  void FrontCamera();
  void BackCamera();
  void HornPlay();

  // --- outcomes ----------------------------------------------------------------------------
  void LevelClear();
  eng::Routine clearWaitForCongrats();
  eng::Routine ForSecondsStars();
  void LevelFailed();
  void Pause();
  void Resume();
  void Restarts();
  void Homes();
  void NextLevel();
  void GiveCoins(int amount);
  void RemoveAd();
  void rateUsLink();
  void closeRateUs();
  eng::Routine loadScene(int Index);
  eng::Routine loadSceneOnNext();

  // --- rewarded videos (LevelManagerVideos.cpp) --------------------------------------------
  void SkipLevel();
  void skipNextttt();
  void TwoXReward();
  void _TwoXReward();
  void show2XrewarPanelVideo();
  void _show2XrewardPanelVideo();
  void WatchVideoForBus();

  // The template a level builds: the level itself up to 29, the drawn RepeatingLevel above.
  int templateNumber() const;
  // Chase camera on, interior camera off, exterior body shown.
  void showChaseView();

  static void reflect(eng::TypeBuilder<LevelManager>& t);

 private:
  void showCountdown(float remaining);
  float* remainingTime();  // this level's entry of LevelsTimes, null when there is none
  eng::Object* interiorCamera() const;
  eng::Tween fillLoadingBar();

  bool clearBegun = false;  // a route finishes once: a second clear pays nothing
};
