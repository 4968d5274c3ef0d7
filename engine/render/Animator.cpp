#include "engine/core/JsonFile.h"
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/render/AnimationSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

namespace {
constexpr float kTau = 6.28318530718f;
// Fast at first, slowing to a stop: 0.5 gives 0.75.
float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}
// Mirrors a limb motion: 1 for the left side, -1 for the right. Body and Head also get -1, so
// callers test for a limb first.
float Side(BoneRole role) {
    return (role == BoneRole::LeftArm || role == BoneRole::LeftLeg) ? 1.0f : -1.0f;
}
bool IsArm(BoneRole r) { return r == BoneRole::LeftArm || r == BoneRole::RightArm; }
bool IsLeg(BoneRole r) { return r == BoneRole::LeftLeg || r == BoneRole::RightLeg; }
}  // namespace

void AnimatorBone::Describe(Fields& f) { f("bone", bone)("role", role); }

void AnimatorState::Describe(Fields& f) {
    f("name", name)("motion", motion)("duration", duration)("loop", loop)("amplitude", amplitude);
    f("interruptible", interruptible)("next", next)("endEvent", endEvent);
}

void AnimatorTransition::Describe(Fields& f) { f("trigger", trigger)("from", from)("to", to); }

void Animator::Describe(Fields& f) {
    f("defaultState", defaultState)("speed", speed)("crossFade", crossFade)("bones", bones)("states", states);
    f("transitions", transitions);
}

void Animator::EnsureStates() {
    if (!states.empty()) return;
    // Hit goes back to Idle by itself after 0.3 seconds. Death has no next state and is not
    // interruptible, so it holds its last pose until Play or Reset.
    states = {{"Idle", AnimatorMotion::Idle, 1.2f, true, 1, true, "", ""},
              {"Run", AnimatorMotion::Run, 0.6f, true, 1, true, "", ""},
              {"Hit", AnimatorMotion::Hit, 0.3f, false, 1, true, "Idle", ""},
              {"Death", AnimatorMotion::Death, 1.0f, false, 1, false, "", ""}};
    if (transitions.empty()) transitions = {{"Hit", "", "Hit"}, {"Death", "", "Death"}};
}

void Animator::Awake() {
    world().GetSystem<AnimationSystem>().MadeAnimator();
    EnsureStates();
    // At most one entry per trigger name, so setting triggers later never allocates (names fit in place).
    triggers_.reserve(transitions.size());
    if (bones.empty()) bones.push_back({Ref<SceneObject>(&gameObject()), BoneRole::Body});
    bind_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        if (const SceneObject* b = bones[i].bone.Get()) {
            bind_[i] = {b->transform.localPosition(), b->transform.localRotation(), b->transform.localScale()};
        }
    }
}

void Animator::OnEnable() {
    world().GetSystem<AnimationSystem>().Join(*this);
    if (resetOnEnable_) Reset();
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    world().GetSystem<AnimationSystem>().Leave(*this);
    // Only deactivation resets; a disabled component on an active object freezes where it is.
    if (!gameObject().activeInHierarchy()) resetOnEnable_ = true;
}

void Animator::Reset() {
    triggers_.clear();
    previous_ = -1;
    blend_ = 1;
    int start = FindState(defaultState);
    if (start < 0 && !states.empty()) start = 0;
    // Cleared before Enter so that it finds no previous state: a reset rig snaps to its start pose
    // instead of blending from the old one.
    state_ = -1;
    if (start >= 0) Enter(start);
    blend_ = 1;
    ApplyPose();
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float Animator::stateTime() const {
    if (!parked()) return stateTime_;
    return stateTime_ + world().GetSystem<AnimationSystem>().ParkedTime(*this) * std::max(0.0f, speed);
}

bool Animator::AtRest() const {
    if (!triggers_.empty()) return false;
    if (state_ < 0) return true;
    if (blend_ < 1) return false;
    const AnimatorState& st = states[static_cast<size_t>(state_)];
    return st.loop ? st.endEvent.empty() : stateTime_ >= std::max(st.duration, 1e-3f);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ >= 0 ? states[static_cast<size_t>(state_)].name : none;
}

void Animator::Enter(int s) {
    // The outgoing state and its clock must be saved before they are overwritten; ApplyPose blends
    // from them.
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = s;
    stateTime_ = 0;
    // With no previous state or no cross-fade time the blend is already complete, and Advance then
    // skips its division by crossFade.
    blend_ = (previous_ >= 0 && crossFade > 0) ? 0 : 1;
}

void Animator::SetTrigger(const char* name) {
    bool known = false;
    for (const auto& t : transitions) known = known || t.trigger == name;
    if (!known) {
        Log::Warning(std::string("Render: animator has no trigger '") + ShortText(name) + "'", &gameObject());
        return;
    }
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
    if (parked()) world().GetSystem<AnimationSystem>().Wake(*this);
}

void Animator::ResetTrigger(const char* name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

void Animator::Play(const char* name) {
    const int s = FindState(name);
    if (s < 0) {
        Log::Warning(std::string("Render: animator has no state '") + ShortText(name) + "'", &gameObject());
        return;
    }
    if (parked()) world().GetSystem<AnimationSystem>().Wake(*this);
    Enter(s);
}

void Animator::Advance(float deltaTime, bool pose, std::vector<PendingEvent>& events) {
    if (parked()) world().GetSystem<AnimationSystem>().Wake(*this);
    if (states.empty()) return;
    // Triggers first, in the order they were set; one transition per trigger.
    for (size_t i = 0; i < triggers_.size();) {
        int target = -1;
        for (const auto& t : transitions) {
            if (t.trigger != triggers_[i]) continue;
            const bool fromHere = t.from.empty() ? (state_ < 0 || states[static_cast<size_t>(state_)].interruptible)
                                                 : (state_ >= 0 && states[static_cast<size_t>(state_)].name == t.from);
            if (fromHere) {
                target = FindState(t.to);
                break;
            }
        }
        if (target >= 0) {
            Enter(target);
            triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (state_ < 0) return;

    const float dt = deltaTime * std::max(0.0f, speed);
    if (blend_ < 1) {
        blend_ = std::min(1.0f, blend_ + dt / crossFade);
        previousTime_ += dt;
    }
    const AnimatorState& st = states[static_cast<size_t>(state_)];
    const float length = std::max(st.duration, 1e-3f);
    const float before = stateTime_;
    stateTime_ += dt;
    if (st.loop) {
        if (std::floor(stateTime_ / length) > std::floor(before / length) && !st.endEvent.empty()) {
            events.push_back({handle(), state_, registryIndex_});
        }
    } else if (before < length && stateTime_ >= length) {
        if (!st.endEvent.empty()) events.push_back({handle(), state_, registryIndex_});
        const int next = st.next.empty() ? -1 : FindState(st.next);
        if (next >= 0) {
            if (pose) ApplyPose();  // the end pose of this state is where the next one blends from
            Enter(next);
        }
    }
    if (pose) ApplyPose();
}

void Animator::RunEndEvent(int s) {
    if (s < 0 || static_cast<size_t>(s) >= states.size()) return;
    const std::string& op = states[static_cast<size_t>(s)].endEvent;
    for (SceneObject* o = &gameObject(); o; o = o->parent()) {
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c != this && InvokeOperation(*c, op.c_str())) return;
        }
    }
    Log::Warning("Render: no component answers the animation event '" + ShortText(op) + "'", &gameObject());
}

Animator::Pose Animator::Evaluate(int s, float t, BoneRole role) const {
    Pose p;
    if (s < 0) return p;
    const AnimatorState& st = states[static_cast<size_t>(s)];
    // The floor keeps the divisions finite for a zero or negative duration; Advance uses the same
    // one, so both agree on where a state ends.
    const float length = std::max(st.duration, 1e-3f);
    const float a = st.amplitude;
    // Looping time wraps, other states stay at 1 once finished, which holds the last pose. A
    // looping 0.6 second state at 0.75 has phase 0.25, so w is at its peak of 1.
    const float phase = st.loop ? std::fmod(t, length) / length : std::clamp(t / length, 0.0f, 1.0f);
    const float w = std::sin(kTau * phase);
    switch (st.motion) {
        case AnimatorMotion::None: break;
        case AnimatorMotion::Idle:
            if (role == BoneRole::Body) p.position.y = 0.03f * a * w;
            if (role == BoneRole::Head) p.euler.x = 4 * a * w;
            if (IsArm(role)) p.euler.z = 5 * a * w * Side(role);
            break;
        case AnimatorMotion::Run:
            if (role == BoneRole::Body) {
                // The absolute value gives two bounces per cycle, one for each leg swing.
                p.position.y = 0.07f * a * std::abs(w);
                p.euler.x = 10 * a;
            }
            if (role == BoneRole::Head) p.euler.x = -6 * a;
            if (IsLeg(role)) p.euler.x = 35 * a * w * Side(role);
            // The opposite sign to the legs makes each arm swing against the leg on its side: at w
            // = 1 and amplitude 1 the left leg is at 35 degrees and the left arm at -30.
            if (IsArm(role)) p.euler.x = -30 * a * w * Side(role);
            break;
        case AnimatorMotion::Hit: {
            // Half a sine: nothing at the start, strongest at phase 0.5 and back to the bind pose
            // at the end.
            const float k = std::sin(3.14159265f * phase);
            if (role == BoneRole::Body) {
                p.euler.x = -22 * a * k;
                p.scale = Vector3(1 + 0.15f * a * k, 1 - 0.15f * a * k, 1 + 0.15f * a * k);
            }
            if (role == BoneRole::Head) p.euler.x = -15 * a * k;
            if (IsArm(role)) p.euler.z = 35 * a * k * Side(role);
            break;
        }
        case AnimatorMotion::Death: {
            // The fall is complete at phase 0.55, and shrinking runs from 0.7 to 1. At phase 0.275
            // the fall is 0.75, tipping the body by -63.75 degrees at amplitude 1; at 0.85 it has
            // shrunk to half size.
            const float fall = EaseOut(phase / 0.55f);
            const float shrink = std::clamp((phase - 0.7f) / 0.3f, 0.0f, 1.0f);
            if (role == BoneRole::Body) {
                p.euler.x = -85 * a * fall;
                p.position.y = -0.25f * a * fall;
                p.scale = Vector3(1 - shrink);
            }
            if (IsArm(role)) p.euler.z = 70 * a * fall * Side(role);
            if (IsLeg(role)) p.euler.x = 20 * a * fall * Side(role);
            break;
        }
        case AnimatorMotion::Spin:
            // Only the sign of the amplitude counts, as the direction. A whole turn per cycle
            // makes the wrap from 360 to 0 invisible.
            if (role == BoneRole::Body) p.euler.y = 360 * phase * (a >= 0 ? 1 : -1);
            break;
        case AnimatorMotion::Bob:
            if (role == BoneRole::Body) p.position.y = 0.15f * a * w;
            break;
    }
    return p;
}

void Animator::ApplyPose() {
    // Bones added after Awake have no bind pose and are left alone.
    for (size_t i = 0; i < bones.size() && i < bind_.size(); ++i) {
        SceneObject* b = bones[i].bone.Get();
        if (!b) continue;
        Pose pose = Evaluate(state_, stateTime_, bones[i].role);
        if (blend_ < 1 && previous_ >= 0) {
            const Pose from = Evaluate(previous_, previousTime_, bones[i].role);
            // At blend 0.25 a height going from 0.08 to 0 gives 0.06. Angles are mixed per axis,
            // before the conversion to a quaternion.
            pose.position = glm::mix(from.position, pose.position, blend_);
            pose.euler = glm::mix(from.euler, pose.euler, blend_);
            pose.scale = glm::mix(from.scale, pose.scale, blend_);
        }
        const BindPose& bp = bind_[i];
        Quaternion r = bp.rotation;
        // Multiplying on the right turns the bone about its own bind axes; a zero offset keeps the
        // bind rotation exactly.
        if (pose.euler != Vector3(0)) r = bp.rotation * EulerToQuaternion(pose.euler);
        b->transform.SetLocalPositionAndRotation(bp.position + pose.position, r);
        b->transform.SetLocalScale(bp.scale * pose.scale);
    }
}

}  // namespace engine
