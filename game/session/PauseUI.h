#pragma once
// The pause screen: Escape, the gamepad's start button, the HUD's pause button and the window losing the focus
// pause a run (time scale 0, haptics stopped) and show resume, restart and quit; the same keys resume.
//
// A pause only opens during a run whose time is running: the level-up choice and the session-end screen pause
// the game themselves (time scale 0), and a pause over them would, on resume, run the game under their choice.
// Resuming gives back the time scale the game had when the pause opened.
//
// Opening the settings during a run holds the game in the same way (the horde must not hit a car the player cannot
// steer), without the pause screen: closing them gives the time back. The two never stack: while the settings are
// open a pause does not open, and Escape closes the settings.

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "Korvane/UI/BaseSettingsUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class EventsC;
class GameC;

class PauseUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(PauseUI)
public:
    engine::Ref<engine::Button> pauseButton;       // the HUD's pause button, shown while a run is under way
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> quitButton;
    bool pauseOnFocusLoss = true;                  // losing the window's focus pauses the run
    engine::Ref<Korvane::UI::BaseSettingsUI> settings;  // settings that hold the run while open (none: they do not)

    void Describe(engine::Fields& f) override;

    // Opens the pause when a run is under way and its time runs; false when it did not open.
    bool Pause();
    // Closes the pause and gives back the time scale from before it.
    void Resume();
    // Closes the pause and plays the level again from its start.
    void Restart();
    // Closes the pause and ends the program (nothing in a headless run but the closing).
    void Quit();

    bool IsPaused() const { return paused; }
    // The open settings hold the run.
    bool HeldBySettings() const { return settingsHold_; }
    bool RunUnderWay() const { return running; }

protected:
    void Start() override;
    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPauseButton();
    void OnStartSession();
    void OnLevelEnd(bool win);
    void OnLevelStartLoading(int level);
    // The run is no longer under way (ended or left): close a pause and hide the HUD button.
    void RunOver();
    void ShowPauseButton(bool shown);
    // Ends the pause without touching the time scale.
    void Close();
    // Holds the run while the settings are open, and gives the time back when they close.
    void FollowSettings();

    engine::Ref<EventsC> hub;
    engine::Ref<GameC> game;
    bool running = false;
    bool paused = false;
    bool settingsHold_ = false;
    float timeScaleBefore = 1;
};
