#include "sound/SoundC.h"

#include <algorithm>
#include <cmath>

#include "app/GameC.h"
#include "app/PlayerSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/AudioOutput.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"
#include "session/EventsC.h"
#include "session/PlayerCharacter.h"

ENGINE_REGISTER_COMPONENT(SoundC)

void SoundC::Describe(engine::Fields& f) {
    f("musicMenu", musicMenu)("musicRun", musicRun)("engineHum", engineHum)("carHit", carHit)("ramThud", ramThud);
    f("enemyHit", enemyHit)("enemyDeath", enemyDeath)("carExplosion", carExplosion)("pickupGem", pickupGem);
    f("pickupHealth", pickupHealth)("levelUp", levelUp)("nuke", nuke)("freeze", freeze)("magnet", magnet);
    f("powerUp", powerUp)("buttonTap", buttonTap)("win", win)("loss", loss)("musicVolume", musicVolume);
    f("effectsVolume", effectsVolume)("humVolume", humVolume)("humIdlePitch", humIdlePitch);
    f("humTopPitch", humTopPitch)("humTopSpeed", humTopSpeed)("voicesPerSound", voicesPerSound);
    f("weaponsLevel", weaponsLevel)("hitsLevel", hitsLevel)("pickupsLevel", pickupsLevel)("interfaceLevel", interfaceLevel);
}

SoundC* SoundC::active_ = nullptr;

void SoundC::PlayEffect(const std::string& name, float gain, float pitch, SoundGroup group) {
    if (active_) active_->Effect(name, group, gain, pitch);
}

bool SoundC::Active() { return active_ && engine::AudioOutput::Current().isOpen(); }

void SoundC::Loop(int channel, const std::string& name, float gain, SoundGroup group) {
    if (!Active() || channel < kFirstFreeLoop) return;
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    audio.SetLoop(channel, name.empty() ? nullptr : audio.Clip(name), active_->GroupGain(group) * gain);
}

void SoundC::PlayRam() {
    if (active_) active_->Effect(active_->ramThud, SoundGroup::Hits);
}

void SoundC::Effect(const std::string& name, SoundGroup group, float gain, float pitch) const {
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    if (!audio.isOpen() || name.empty()) return;
    const engine::SoundClip* clip = audio.Clip(name);
    if (!voiceCap_.Admit(clip, engine::Time::frameCount(), voicesPerSound)) return;
    audio.Play(clip, GroupGain(group) * gain, pitch);
}

void SoundC::Music(const std::string& name) {
    music_ = name;
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    if (!audio.isOpen()) return;
    audio.SetLoop(kMusicChannel, audio.Clip(name), MusicGain());
}

float SoundC::MusicGain() const { return musicVolume * PlayerSettings::MusicLevel(); }
float SoundC::EffectsGain() const { return effectsVolume * PlayerSettings::EffectsLevel(); }

float SoundC::GroupGain(SoundGroup group) const {
    switch (group) {
        case SoundGroup::Weapons: return EffectsGain() * weaponsLevel;
        case SoundGroup::Hits: return EffectsGain() * hitsLevel;
        case SoundGroup::Pickups: return EffectsGain() * pickupsLevel;
        case SoundGroup::Interface: return EffectsGain() * interfaceLevel;
    }
    return EffectsGain();
}

void SoundC::Start() {
    active_ = this;
    PlayerCharacter::ramSound = &SoundC::PlayRam;
    GameC* game = GameC::Instance();
    if (!game) return;
    game_ = game;
    hub_ = game->events;
    game->OnLevelLoaded.Add(this, &SoundC::OnLevelLoaded);
    game->OnLevelEnd.Add(this, &SoundC::OnLevelEnd);
    if (EventsC* hub = hub_.Get()) {
        hub->OnStartSession.Add(this, &SoundC::OnStartSession);
        hub->OnPlayerPosition.Add(this, &SoundC::OnPlayerPosition);
        hub->OnDamagePlayer.Add(this, &SoundC::OnDamagePlayer);
        hub->OnPlayerDeath.Add(this, &SoundC::OnPlayerDeath);
        hub->OnDamageUI.Add(this, &SoundC::OnDamageUI);
        hub->OnEnemyDeath.Add(this, &SoundC::OnEnemyDeath);
        hub->OnExpirienceUp.Add(this, &SoundC::OnExpirienceUp);
        hub->OnItemHealth.Add(this, &SoundC::OnItemHealth);
        hub->OnLevelUped.Add(this, &SoundC::OnLevelUped);
        hub->OnNukeUse.Add(this, &SoundC::OnNukeUse);
        hub->OnItemIce.Add(this, &SoundC::OnItemIce);
        hub->OnItemMagnet.Add(this, &SoundC::OnItemMagnet);
        hub->OnItemFire.Add(this, &SoundC::OnItemPower);
        hub->OnItemTire.Add(this, &SoundC::OnItemPower);
    }
    if (engine::UiSystem* ui = world().FindSystem<engine::UiSystem>()) {
        ui->OnButtonPressed.Add(this, &SoundC::OnButtonPressed);
    }
}

void SoundC::OnDestroy() {
    if (active_ == this) active_ = nullptr;
    if (GameC* game = game_.Get()) {
        game->OnLevelLoaded.Remove(this, &SoundC::OnLevelLoaded);
        game->OnLevelEnd.Remove(this, &SoundC::OnLevelEnd);
    }
    if (EventsC* hub = hub_.Get()) {
        hub->OnStartSession.Remove(this, &SoundC::OnStartSession);
        hub->OnPlayerPosition.Remove(this, &SoundC::OnPlayerPosition);
        hub->OnDamagePlayer.Remove(this, &SoundC::OnDamagePlayer);
        hub->OnPlayerDeath.Remove(this, &SoundC::OnPlayerDeath);
        hub->OnDamageUI.Remove(this, &SoundC::OnDamageUI);
        hub->OnEnemyDeath.Remove(this, &SoundC::OnEnemyDeath);
        hub->OnExpirienceUp.Remove(this, &SoundC::OnExpirienceUp);
        hub->OnItemHealth.Remove(this, &SoundC::OnItemHealth);
        hub->OnLevelUped.Remove(this, &SoundC::OnLevelUped);
        hub->OnNukeUse.Remove(this, &SoundC::OnNukeUse);
        hub->OnItemIce.Remove(this, &SoundC::OnItemIce);
        hub->OnItemMagnet.Remove(this, &SoundC::OnItemMagnet);
        hub->OnItemFire.Remove(this, &SoundC::OnItemPower);
        hub->OnItemTire.Remove(this, &SoundC::OnItemPower);
    }
    if (engine::UiSystem* ui = world().FindSystem<engine::UiSystem>()) {
        ui->OnButtonPressed.Remove(this, &SoundC::OnButtonPressed);
    }
}

void SoundC::Update() {
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    if (!audio.isOpen()) return;
    // The music follows the player's level as the slider moves (the loop keeps its place).
    if (!music_.empty()) audio.SetLoop(kMusicChannel, audio.Clip(music_), MusicGain());
    if (!driving_) {
        audio.SetLoop(kHumChannel, nullptr, 0);
        return;
    }
    // Paused (level-up choice, pause screen): the engine drops to a quiet idle.
    const bool paused = engine::Time::timeScale() <= 0;
    const float t = humTopSpeed > 0 ? std::clamp(speed_ / humTopSpeed, 0.0f, 1.0f) : 0.0f;
    const float pitch = paused ? humIdlePitch : humIdlePitch + (humTopPitch - humIdlePitch) * t;
    const float gain = humVolume * PlayerSettings::EffectsLevel() * (paused ? 0.3f : 0.6f + 0.4f * t);
    audio.SetLoop(kHumChannel, audio.Clip(engineHum), gain, pitch);
}

void SoundC::StopObjectLoops() const {
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    for (int c = kFirstFreeLoop; c < engine::SoundMixer::kLoopChannels; ++c) audio.SetLoop(c, nullptr, 0);
}

void SoundC::OnLevelLoaded(int) {
    StopObjectLoops();
    driving_ = false;
    hasPosition_ = false;
    speed_ = 0;
    Music(musicMenu);
}

void SoundC::OnStartSession() {
    driving_ = true;
    Music(musicRun);
}

void SoundC::OnLevelEnd(bool playerWin) {
    driving_ = false;
    Music("");
    StopObjectLoops();
    Effect(playerWin ? win : loss, SoundGroup::Interface);
}

void SoundC::OnPlayerPosition(engine::Vector3 position) {
    const float dt = engine::Time::deltaTime();
    if (hasPosition_ && dt > 0) {
        const engine::Vector3 d = position - lastPosition_;
        const float now = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        speed_ += (now - speed_) * 0.2f;  // smooth out frame-to-frame jitter
    }
    lastPosition_ = position;
    hasPosition_ = true;
}

void SoundC::OnDamagePlayer(float) { Effect(carHit, SoundGroup::Hits); }
void SoundC::OnPlayerDeath(engine::Vector3) {
    driving_ = false;
    StopObjectLoops();
    Effect(carExplosion, SoundGroup::Hits);
}
void SoundC::OnDamageUI(float, engine::Vector3) { Effect(enemyHit, SoundGroup::Hits, 0.6f); }
void SoundC::OnEnemyDeath(EnemyCharacter*) { Effect(enemyDeath, SoundGroup::Hits, 0.7f); }
void SoundC::OnExpirienceUp(float) { Effect(pickupGem, SoundGroup::Pickups, 0.6f); }
void SoundC::OnItemHealth(float) { Effect(pickupHealth, SoundGroup::Pickups); }
void SoundC::OnLevelUped(int) { Effect(levelUp, SoundGroup::Pickups); }
void SoundC::OnNukeUse() { Effect(nuke, SoundGroup::Pickups); }
void SoundC::OnItemIce(float) { Effect(freeze, SoundGroup::Pickups); }
void SoundC::OnItemMagnet(engine::Vector3) { Effect(magnet, SoundGroup::Pickups); }
void SoundC::OnItemPower(float) { Effect(powerUp, SoundGroup::Pickups); }
void SoundC::OnButtonPressed() { Effect(buttonTap, SoundGroup::Interface); }
