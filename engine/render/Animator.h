#pragma once
// Animators for rigs built from primitives: named states play procedural motions on the rig's bones, triggers
// switch states, and a state can call an operation when it ends (an enemy's death state calls its Death()).
//
//     {"type": "Animator", "defaultState": "Run",
//      "bones": [{"bone": {"ref": "Walker/Body"}, "role": "Body"}, {"bone": {"ref": "Walker/Body/LegL"}, "role": "LeftLeg"}],
//      "states": [{"name": "Run", "motion": "Run", "duration": 0.6, "loop": true},
//                 {"name": "Hit", "motion": "Hit", "duration": 0.3, "next": "Run"},
//                 {"name": "Death", "motion": "Death", "duration": 1.2, "interruptible": false, "endEvent": "Death"}],
//      "transitions": [{"trigger": "Hit", "to": "Hit"}, {"trigger": "Death", "to": "Death"}]}
//
// Without states the animator has Idle (default), Run, Hit and Death states and the triggers "Hit" and "Death"
// (Death calls no operation then). Without bones it moves its own transform as the body.
//
// Rules:
//   - a trigger stays set until a transition uses it; a transition with an empty `from` leaves any state whose
//     `interruptible` is true; entering a state restarts it;
//   - a state that does not loop ends after `duration`: its `endEvent` runs, named operation of the first
//     component on the animator's object or above it that describes it, then `next` starts (or the pose holds);
//     a looping state runs its `endEvent` at the end of every cycle;
//   - a disabled animator freezes its rig where it is and keeps its state and triggers; deactivating its object
//     resets it to the default state with no triggers (a pooled character comes back fresh);
//   - animators advance in the animation slot of each frame (AnimationSystem.h), on scaled time; end events
//     run after every animator has advanced; headless runs advance states and events without moving bones;
//   - headless, an animator at rest (no trigger set, fully blended in, and a state that can end no more and
//     call nothing: a loop without an end event, or a finished state) is not visited: its state time is
//     brought up to date when it is read or when something wakes it (a trigger, Play, a disable, the world
//     starting to draw), from the scaled time that passed and its speed then.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatorMotion { None, Idle, Run, Hit, Death, Spin, Bob };
enum class BoneRole { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

struct AnimatorBone {
    Ref<SceneObject> bone;
    BoneRole role = BoneRole::Body;
    void Describe(Fields& f);
};

struct AnimatorState {
    std::string name;
    AnimatorMotion motion = AnimatorMotion::None;
    float duration = 1;        // seconds of one cycle (looping) or of the whole state
    bool loop = false;
    float amplitude = 1;       // scales the motion's angles and offsets
    bool interruptible = true; // triggers of any-state transitions may leave it
    std::string next;          // state after the end of a non-looping state; "" holds the last pose
    std::string endEvent;      // operation run at the end of the state (or of each cycle); "" for none
    void Describe(Fields& f);
};

struct AnimatorTransition {
    std::string trigger;
    std::string from;  // "" for any interruptible state
    std::string to;
    void Describe(Fields& f);
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    void Describe(Fields& f) override;

    std::string defaultState;                   // "" for the first state
    float speed = 1;                            // playback speed factor
    float crossFade = 0.08f;                    // seconds over which a new state blends in
    std::vector<AnimatorBone> bones;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Sets a trigger; it is used by the next transition that names it. Unknown triggers log a warning.
    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);
    // Starts state `name` at once (no trigger); unknown names log a warning.
    void Play(const char* name);
    // The current state's name ("" before the animator has a state).
    const std::string& currentStateName() const;
    bool IsInState(const char* name) const { return currentStateName() == name; }
    // Seconds since the current state started.
    float stateTime() const;

    // Advances by `deltaTime` seconds and, with `pose`, poses the rig (headless runs keep states, triggers and
    // events but leave bones alone: nothing shows them); state ends with an event are queued in `events`.
    // Called by the animation system.
    struct PendingEvent {
        Handle animator;
        int state;
        int order = 0;  // the animator's place in the system's list when queued: events run in that order
    };
    void Advance(float deltaTime, bool pose, std::vector<PendingEvent>& events);
    // Runs the end event of `state` (after Advance).
    void RunEndEvent(int state);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct BindPose {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
    };
    struct Pose {
        Vector3 position{0};
        Vector3 euler{0};
        Vector3 scale{1};
    };
    void EnsureStates();
    void Reset();
    int FindState(const std::string& name) const;
    void Enter(int state);
    Pose Evaluate(int state, float time, BoneRole role) const;
    void ApplyPose();
    // Nothing a headless advance would do can change what gameplay sees until a trigger or Play.
    bool AtRest() const;
    bool parked() const { return registryIndex_ >= 0 && awakeIndex_ < 0; }

    std::vector<BindPose> bind_;
    std::vector<std::string> triggers_;  // set triggers, in the order set
    int state_ = -1;
    int previous_ = -1;
    float stateTime_ = 0;
    float previousTime_ = 0;
    float blend_ = 1;                    // 0 previous state .. 1 current state
    bool resetOnEnable_ = true;
    int registryIndex_ = -1;
    int awakeIndex_ = -1;                // place in the system's list of animators advanced every frame
    double parkedAt_ = 0;                // the system's clock when it was last advanced, while parked
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorMotion, {"None", engine::AnimatorMotion::None},
                  {"Idle", engine::AnimatorMotion::Idle}, {"Run", engine::AnimatorMotion::Run},
                  {"Hit", engine::AnimatorMotion::Hit}, {"Death", engine::AnimatorMotion::Death},
                  {"Spin", engine::AnimatorMotion::Spin}, {"Bob", engine::AnimatorMotion::Bob})
ENGINE_ENUM_NAMES(engine::BoneRole, {"Body", engine::BoneRole::Body}, {"Head", engine::BoneRole::Head},
                  {"LeftArm", engine::BoneRole::LeftArm}, {"RightArm", engine::BoneRole::RightArm},
                  {"LeftLeg", engine::BoneRole::LeftLeg}, {"RightLeg", engine::BoneRole::RightLeg})
