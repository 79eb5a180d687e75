// Every key the game keeps in the preference store, spelled once. Keys are compared
// exactly, case included: "UnlockedLevels" and "unlockLevelss" are different keys.
#pragma once

#include <string>

namespace keys {

// Progress
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Mode = "Mode";                      // 1 classic, any other value timed
inline constexpr const char* UnlockedLevels = "UnlockedLevels";  // open classic levels
inline constexpr const char* Mode2 = "Mode2";                    // open timed levels
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* CurrentVehicle = "CurrentVehicle";
inline constexpr const char* VehicleLockPrefix = "VehicleLock";
// "VehicleLock" followed by the vehicle number in decimal, no separator, no leading zeros.
std::string vehicleLock(int vehicleNumber);

// Flags and counters
inline constexpr const char* AdsUnlock = "ADSUNLOCK";
inline constexpr const char* RemoveAdProgress = "removeAd";
inline constexpr const char* AllUnlocked = "allunlocked";
inline constexpr const char* IsWelcome = "isWelcome";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* DailyOn = "dailyon";
// "Gold1" to "Gold6": videos watched toward coin pack 1 to 6.
std::string goldPack(int pack);
inline constexpr const char* UnlockBus = "unlockBus";
inline constexpr const char* UnlockLevelsVideos = "unlockLevelss";
inline constexpr const char* UnlockFullGame = "unlockFullGame";

// Settings
inline constexpr const char* ControllerType = "ControllerType";  // 1 steering wheel, 0 arrows
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* SoundVolume = "SoundVolume";
inline constexpr const char* MusicVolume = "MusicVolume";

// Desktop settings and records of our own, apart from the keys above
inline constexpr const char* KeyBindingPrefix = "Bind.";  // "Bind.drive" ... : a key name
// (The window's place, "Window.*", and the interface scale, "UiScale", are the platform's:
// WindowMemory.h and CanvasScaler.h.)
// Best result of a level: "BestTime.<mode>.<level>" in hundredths of a second and
// "BestSmooth.<mode>.<level>" in percent, mode 1 classic or 2 timed.
std::string bestTime(int mode, int level);
std::string bestSmoothness(int mode, int level);

// Event-log bookkeeping
inline constexpr const char* PlayCount = "PlayCount";
inline constexpr const char* MainMenuE = "MainMenuE";
inline constexpr const char* ModeE = "ModeE";
inline constexpr const char* LevelScreenE = "LevelScreenE";
inline constexpr const char* InventoryE = "InventoryE";
inline constexpr const char* GameplayE = "GameplayE";

// Time
inline constexpr const char* LastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";

// Keys of the daily and timed rewards component; no game key may use these names.
inline constexpr const char* RewardsGold = "gold";
inline constexpr const char* RewardsFirstTime = "FirstTimeReward";
inline constexpr const char* RewardsLast = "LastReward";
inline constexpr const char* RewardsLastTime = "LastRewardTime";
inline constexpr const char* RewardsTimed = "TimedRewardsTime";

}  // namespace keys
