#include "session/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameC.h"
#include "app/PlayerSettings.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(CameraShake)

void CameraShake::Start() {
    rig_ = GetComponent<engine::FollowTarget>();
    GameC* game = GameC::Instance();
    hub = game ? game->events.Get() : nullptr;
    if (EventsC* events = hub.Get()) events->OnDamagePlayer.Add(this, &CameraShake::OnDamagePlayer);
}

void CameraShake::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnDamagePlayer.Remove(this, &CameraShake::OnDamagePlayer);
}

void CameraShake::OnDisable() {
    remaining_ = 0;
    // Clears the offset here because a disabled component gets no Update to bring the camera back
    // to rest.
    Apply(engine::Vector3(0));
}

void CameraShake::OnDamagePlayer(float value) {
    (void)value;
    Shake();
}

bool CameraShake::Shake() {
    if (IsShaking() || duration <= 0 || amplitude <= 0) return false;
    if (const SaveLoadData* data = SLS::Data(); data && !data->Settings.CameraShakeEnabled.Value()) return false;
    if (PlayerSettings::ReducedMotion()) return false;
    remaining_ = duration;
    elapsed_ = 0;
    return true;
}

void CameraShake::Update() {
    if (!IsShaking()) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: the camera holds still where the shake had it
    elapsed_ += dt;
    remaining_ = std::max(0.0f, remaining_ - dt);
    if (remaining_ <= 0) {
        Apply(engine::Vector3(0));
        return;
    }
    // Two sways at unrelated rates across the ground plane; each axis within amplitude / sqrt 2, so the offset
    // stays inside the amplitude's circle.
    const float strength = amplitude * (remaining_ / duration) * std::numbers::sqrt2_v<float> * 0.5f;
    // Halfway through the default shake strength is 0.3 * 0.5 * 0.707, about 0.106.
    const float phase = 2 * std::numbers::pi_v<float> * frequency * elapsed_;
    Apply({strength * std::sin(phase), 0, strength * std::sin(phase * 1.37f + 1.1f)});
}

void CameraShake::Apply(engine::Vector3 offset) {
    if (engine::FollowTarget* rig = rig_.Get()) {
        rig->jolt = offset;
    } else {
        // Takes the old offset out before adding the new one, so movement by others is kept: x
        // 10.2 with old 0.2 and new -0.1 gives 9.9.
        transform().SetPosition(transform().position() - offset_ + offset);
    }
    offset_ = offset;
}
