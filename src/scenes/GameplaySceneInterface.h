// The gameplay scene's interface: the driving HUD, the outcome, pause, loading and rate-us
// panels, the hints, the cut-scene overlay and the on-screen driving controls. Buttons are
// bound to the managers' operations by name, and every element the behaviours show, hide or
// write is handed to them here.
#pragma once

class LevelManager;
class BusStopManager;
class SettingsMenu;
class SoundManager;
class Tutorial;

// Returns the settings menu that the pause panel opens.
SettingsMenu& buildGameplayInterface(LevelManager& level, BusStopManager& stops, Tutorial& tutorial, SoundManager& sound);
