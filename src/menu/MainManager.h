// The controller of the main-menu scene: which panel shows, the click sounds, the coin balance,
// the offer buttons hidden once their content is owned, the grants rewarded videos pay, the
// driving control scheme, the external pages and quitting (MainManager.cpp); the mode choice,
// level grid and level opening (MainManagerLevels.cpp); coins and unlock grants
// (MainManagerGrants.cpp).
//
// `levelIndex` is the level number handed to the gameplay scene: it lives for the whole run and
// is not stored; the gameplay scene raises it for the next level.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"

class MainManager : public eng::Component {
 public:
  static inline eng::Ref<MainManager> instance;
  static inline int levelIndex = 1;  // 1 to 60 in each mode
  static inline bool isPanelShowed = false;  // allBtn was forced visible on this run's first entry

  // --- panels ---------------------------------------------------------------------------------
  eng::Ref<eng::Object> MainPanel;
  eng::Ref<eng::Object> GaragePanel;
  eng::Ref<eng::Object> StorePanel;
  eng::Ref<eng::Object> ModesPanel;
  eng::Ref<eng::Object> LevelsPanel;
  eng::Ref<eng::Object> SettingsPanel;
  eng::Ref<eng::Object> QuitPanel;
  eng::Ref<eng::Object> NotEnoughCoinsPanel;
  eng::Ref<eng::Object> RateUspanel;
  eng::Ref<eng::Object> WelcomeScreen;
  eng::Ref<eng::Object> MainMenuToLoading;
  std::vector<eng::Ref<eng::Object>> FirstTimePanels;
  eng::Ref<eng::Object> garage;
  eng::Ref<eng::Object> vehicles;
  // Offer buttons: unlock all levels, unlock all vehicles, remove ads, unlock everything.
  eng::Ref<eng::Object> lvlBtn;
  eng::Ref<eng::Object> busBtn;
  eng::Ref<eng::Object> adBtn;
  eng::Ref<eng::Object> allBtn;
  std::vector<eng::Ref<eng::Text>> coinsText;
  eng::Ref<eng::Image> arrow;
  eng::Ref<eng::Image> stering;
  eng::Color GreenColor{0.30f, 0.85f, 0.35f, 1};
  eng::Ref<eng::Button> TimeMode;
  eng::Ref<eng::Camera> MainCamera;
  bool isGarageBack = false;
  bool isMainMenuBack = false;

  // --- level grid -----------------------------------------------------------------------------
  std::vector<eng::Ref<eng::Object>> LevelsLocks;         // classic level k at k - 1
  std::vector<eng::Ref<eng::Object>> LevelsLocksMode2;    // timed level k at k - 1
  std::vector<eng::Ref<eng::Object>> ClassicLevelMode1;   // buttons; child 1 is the current-level marker
  std::vector<eng::Ref<eng::Object>> ClassicLevelMode2;
  eng::Ref<eng::Object> Mode1Scroll;
  eng::Ref<eng::Object> Mode2Scroll;
  eng::Ref<eng::Scrollbar> ClassicScroll;
  eng::Ref<eng::Scrollbar> TimeScroll;
  eng::Ref<eng::Object> watchVideoToUnlockClassic;
  eng::Ref<eng::Object> watchVideoToUnlocktimelevel;
  float classicScrollValue = 0;
  float timeScrollValue = 0;
  bool doScrolsValue = false;

  // --- addresses the link operations open (settings of the scene) ----------------------------
  std::string gameStoreAddress;
  std::string publisherAddress;
  std::string privacyPolicyAddress;
  std::vector<std::string> otherTitles;  // package ids of the four cross-promoted titles, in button order

  void created() override;
  void firstFrame() override;
  void lateFrame() override;

  // --- panel operations ----------------------------------------------------------------------
  void ShowMainPanel(bool can);
  void ShowGaragePanel(bool can);
  void BackFromGarage();
  void ShowModesPanel();
  void backFromModes();
  void ShowLevelsPanel(bool can);
  void BackFromLevels();
  void ShowStorePanel(bool can);
  void CloseStore();
  void ShowSettingsPanel(bool can);
  void ShowQuitPanel(bool can);
  void ShowNotEnoughCoinsPanel(bool can);
  void closeRateUs();
  void closeRateUsSTAR();

  // --- coins and grants -----------------------------------------------------------------------
  void RefreshCoinsText();
  void _GiveCoinsOnAd(int amount);
  void GiveCoinsOnAd();
  // --- rewarded-video requests (MainManagerVideos.cpp) --------------------------------------
  void gold1();
  void gold2();
  void gold3();
  void gold4();
  void gold5();
  void gold6();
  void UnlockFullGame();
  void unlockAllCars();
  void unlockAllLevels();
  void WatchVideoToUnlock();
  void watchVideoToUnlockTimeLevel();

  void _gold1();
  void _gold2();
  void _gold3();
  void _gold4();
  void _gold5();
  void _gold6();
  void _UnlockFullGame();
  void RemoveAd();
  void CheckBtns();
  void _unlockAllCars();

  // --- control scheme, pages, quitting --------------------------------------------------------
  void steering();
  void arrows();
  void showRateUsPanel();
  void rateUsLink();
  void MoreGames();
  void OpenPrivacyPolicy();
  void OtherTitle1();
  void OtherTitle2();
  void OtherTitle3();
  void OtherTitle4();
  void QuitGame();
  void Debugger();

  // --- modes and levels -----------------------------------------------------------------------
  void ModeSelect(int mode);
  void UnlockLevels();
  void focusOnCurrentLevel();
  void OpenLevel(int i);
  void openGameplay();
  void OpenLevelNow();
  void _unlockAllLevels();
  void UnlockAllLevels();
  void DisableDoScrollValues();
  void finishTutorial();

  // The grid's scroll position for n open levels: steps of 8 levels.
  static float scrollPositionFor(int openLevels);
  // The number of levels of each mode: the length of the classic lock list.
  int levelCount() const { return static_cast<int>(LevelsLocks.size()); }

  static void reflect(eng::TypeBuilder<MainManager>& t);

 private:
  void menuEntry();
  void playAudio(int clip) const;
  void tintControlButtons(bool steeringWheel);
  void openAddress(const std::string& address) const;
  void openOtherTitle(size_t index) const;  // through the cross-promotion link, with our referrer
  void setMainCameraFar(float distance);
  void applyLocks(const std::vector<eng::Ref<eng::Object>>& locks, int open, eng::Object* unlockByVideo);
  void glide(eng::Scrollbar* bar, float target, float t);
};

namespace menu {
inline constexpr int kClipBrowse = 0;
inline constexpr int kClipClose = 1;
inline constexpr int kClipOpen = 2;
inline constexpr int kMenuScene = 1;
inline constexpr int kLoadingScene = 2;
}  // namespace menu
