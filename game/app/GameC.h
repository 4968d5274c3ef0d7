#pragma once
// The game root: lives for the whole run of the application and drives the level lifecycle. It starts the
// application (frame-rate cap, analytics), announces that start-up has finished, asks for the fader whenever a
// level is to be loaded, relays the loader's news that a level is loaded, and turns the end of a run into haptic
// feedback, an analytics event and its own level-end event. It never loads a scene and never decides a run.
//
// A level change, once asked for, wins over the end of the run it leaves: from the fade request until the new
// level is announced, LevelEnd does nothing (a restart tapped between the car's destruction and the session end,
// or in the last second before the exit time, used to have the session end pause the game under the cover).

#include <vector>

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

// The game root holds the game's hub and weapon data by reference only: the template's pieces that include this
// header never see the game's types.
class EventsC;
class ItemsUIDates;
class Weapon;
enum class WeaponType : int;

class GameC : public MonoSingleton<GameC> {
    ENGINE_COMPONENT(GameC)
public:
    engine::Event<> OnInitCompleted;          // start-up finished (once per run of the application)
    engine::Event<> OnShowFadeUI;             // a level is about to load: cover the screen
    engine::Event<int> OnLevelStartLoading;   // load this level number (the saved Level, from 1)
    engine::Event<int> OnLevelLoaded;         // a level scene is loaded; the loader's scene id
    engine::Event<bool> OnLevelEnd;           // the run ended; true when the player won
    engine::Event<> OnLevelStarted;           // see LevelStart

    engine::Ref<ItemsUIDates> ItemsDataUI;    // per-weapon-kind interface data
    engine::Ref<EventsC> events;              // the gameplay event hub
    std::vector<engine::Ref<Weapon>> weapons; // one template per weapon kind

    void Describe(engine::Fields& f) override;

    // The first template in `weapons` of that kind, or nullptr.
    Weapon* GetWeaponByType(WeaponType weaponType) const;
    // Reads the saved level number and starts loading it (the fader calls this once the screen is covered).
    void InvokeOnStartLevelLoading();
    // Raises OnLevelStarted.
    void LevelStart();
    // Ends the run: haptic, analytics completion or failure, then OnLevelEnd.
    void LevelEnd(bool playerWin);
    // Reloads the current level through the fader.
    void LoadLevel();
    // Advances the saved level number and loads it through the fader.
    void NextLevel();
    // Loads the current level again through the fader.
    void RestartLevel();
    // From a fade request of LoadLevel, NextLevel or RestartLevel until the new level is announced.
    bool LevelChangeUnderWay() const { return levelChange_; }

protected:
    void Start() override;

private:
    void LateStart();
    void InvokeOnLevelLoaded(int sceneId);
    // Marks the change under way and raises OnShowFadeUI.
    void ShowFade();
    bool levelChange_ = false;
};
