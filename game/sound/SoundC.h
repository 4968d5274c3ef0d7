#pragma once
// The game's sound director, one per application (root scene): it turns the game root's and the hub's events
// into sounds, plays the start-screen and run music loops, and bends the engine hum with the car's speed.
// Every name is a file of assets/sounds without ".wav"; an empty or unknown name plays nothing.
//
// Headless runs have no audio device: every call below returns at the first test, so the director costs nothing
// there. The sound switch of the save record reaches it through the master volume.

#include <string>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "sound/SoundGroup.h"
#include "sound/VoiceCap.h"

class EventsC;
class GameC;
class EnemyCharacter;
class Item;

class SoundC : public ImprovedBehaviour {
    ENGINE_COMPONENT(SoundC)
public:
    std::string musicMenu;    // loops from a level's load until its run starts
    std::string musicRun;     // loops through a run
    std::string engineHum;    // loops through a run, pitched by the car's speed
    std::string carHit;       // the car takes damage
    std::string ramThud;      // the car runs an enemy over
    std::string enemyHit;     // a weapon hits an enemy
    std::string enemyDeath;   // an enemy dies
    std::string carExplosion; // the car is destroyed
    std::string pickupGem;    // experience collected
    std::string pickupHealth; // a health pack collected
    std::string levelUp;      // the player's level rose
    std::string nuke;         // the nuke power-up
    std::string freeze;       // the freeze power-up
    std::string magnet;       // the magnet power-up
    std::string powerUp;      // the speed and fire-trail power-ups
    std::string buttonTap;    // any interface button
    std::string win;          // the run was won
    std::string loss;         // the run was lost
    float musicVolume = 0.5f;   // gain of the music loops
    float effectsVolume = 0.8f; // gain of every effect
    float humVolume = 0.35f;    // gain of the engine hum while driving
    float humIdlePitch = 0.8f;  // hum pitch standing still
    float humTopPitch = 1.8f;   // hum pitch at humTopSpeed
    float humTopSpeed = 20;     // car speed (units per second) of the highest pitch
    int voicesPerSound = 0;     // the most voices one effect starts in one frame (0: no cap)
    // The level of each group of effects, times effectsVolume: weapons (shots, launches, blasts, loops),
    // hits (hits, deaths, the car's damage and wreck, rams), pickups (gems, health, power-ups, level-ups) and the
    // interface (buttons, the run's end stings).
    float weaponsLevel = 1;
    float hitsLevel = 1;
    float pickupsLevel = 1;
    float interfaceLevel = 1;

    void Describe(engine::Fields& f) override;

    // Plays the named effect once at its group's gain × gain (for the game's own components: weapons, pickups).
    static void PlayEffect(const std::string& name, float gain = 1.0f, float pitch = 1.0f,
                           SoundGroup group = SoundGroup::Weapons);
    // The car ran an enemy over.
    static void PlayRam();
    // Holds the named loop on mixer channel `channel` (kFirstFreeLoop and up) at effectsVolume × gain; an empty
    // name stops it. Loops stop with the run.
    static void Loop(int channel, const std::string& name, float gain, SoundGroup group = SoundGroup::Weapons);
    // The music's and the effects' gains: the designed volume times the player's level from the settings.
    float MusicGain() const;
    float EffectsGain() const;
    // A group's gain: effectsVolume × the group's level × the player's effects level.
    float GroupGain(SoundGroup group) const;
    // True when a director lives and the audio device is open: sounds can be heard.
    static bool Active();

    // Loop channels of the mixer.
    static constexpr int kMusicChannel = 0;
    static constexpr int kHumChannel = 1;
    static constexpr int kFirstFreeLoop = 2;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Effect(const std::string& name, SoundGroup group, float gain = 1.0f, float pitch = 1.0f) const;
    void Music(const std::string& name);
    void StopObjectLoops() const;
    std::string music_;  // the loop on the music channel
    mutable VoiceCap voiceCap_;

    void OnLevelLoaded(int sceneId);
    void OnLevelEnd(bool playerWin);
    void OnStartSession();
    void OnPlayerPosition(engine::Vector3 position);
    void OnDamagePlayer(float amount);
    void OnPlayerDeath(engine::Vector3 position);
    void OnDamageUI(float amount, engine::Vector3 position);
    void OnEnemyDeath(EnemyCharacter* enemy);
    void OnExpirienceUp(float value);
    void OnItemHealth(float value);
    void OnLevelUped(int level);
    void OnNukeUse();
    void OnItemIce(float value);
    void OnItemMagnet(engine::Vector3 position);
    void OnItemPower(float value);
    void OnButtonPressed();

    static SoundC* active_;  // the director that started last; nullptr when none lives
    engine::Ref<GameC> game_;
    engine::Ref<EventsC> hub_;
    bool driving_ = false;       // a run is on: the hum plays
    bool hasPosition_ = false;
    engine::Vector3 lastPosition_{};
    float speed_ = 0;            // smoothed car speed
};
