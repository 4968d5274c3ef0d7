#pragma once
// A sound that belongs to an object of a template: a one-shot played each time the object is enabled (a bullet
// fired, a rocket launched, a pooled blast reused), or a loop held on a mixer channel while it stays enabled (the
// saws' buzz, the drone's rotors). Templates carry it, so a weapon's sounds are data beside its looks.
//
// It only ever plays through the sound director (SoundC): nothing happens headless. Its pitch variation comes
// from a generator of its own, so sounds never move the game's seeded randomness.

#include <string>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "sound/SoundGroup.h"

class SoundCue : public ImprovedBehaviour {
    ENGINE_COMPONENT(SoundCue)
public:
    std::string sound;                   // a file of assets/sounds without ".wav"
    float gain = 1;                      // times the director's effects volume
    engine::Vector2 pitchRange{1, 1};    // each play picks a pitch in this range
    int loopChannel = -1;                // -1: one-shot; 2 to 5: loop on that mixer channel while enabled
    SoundGroup group = SoundGroup::Weapons;  // whose level of the mix it plays at

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
