#pragma once
// Internal: one pooled tween or sequence. Only the tween module and its tests include this.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr uint32_t kNoNode = UINT32_MAX;

enum class NodeState : unsigned char { Free, Alive, Dead };
enum class NodeKind : unsigned char { Tween, Sequence };

// Where a tween's value goes.
enum class Channel : unsigned char { Custom, Field, Position, LocalPosition, LocalScale, Rotation, LocalRotation };
// How the value follows the eased progress.
enum class Motion : unsigned char { Lerp, Jump, Punch, Shake, RotateShortest, RotateFullWay, RotateAddLocal,
                                    RotateAddWorld };

using ValueSetter = std::function<void(const Vector4&)>;

// A place on a sequence's timeline: a child tween, or a callback when `node` is kNoNode.
struct SequenceItem {
    float at = 0;
    uint32_t node = kNoNode;
    std::function<void()> callback;
};

// What a tween needs when it starts or ends, for the less common motions and options, and for sequences.
struct TweenNodeCold {
    double delayElapsed = 0;
    float easeParam = 0;         // overshoot or amplitude; 0: default
    float easePeriod = 0;
    std::function<void()> onUpdate, onStepComplete;
    const Object* targetKey = nullptr;
    Vector4 end{0};              // as given (relative: the offset)
    Quaternion startRotation{1, 0, 0, 0};
    Quaternion endRotation{1, 0, 0, 0};
    float height = 0;            // jump height; punch elasticity; shake randomness (degrees)
    int count = 1;               // jumps; punch and shake vibrato
    uint32_t seed = 0;           // shake directions
    std::function<Vector4()> get;
    std::function<void()> onStart, onComplete, onKill;
    Curve curve;

    // ---- sequences ----
    std::vector<SequenceItem> items;
    float lastInsertAt = 0;
};

struct alignas(64) TweenNode {
    // ---- the first cache line: everything the advance of a plain value tween reads but its setter ----
    NodeState state = NodeState::Free;
    // A started one-pass value tween with no curve and no per-step callbacks: the loop advances it inline. Set
    // after each full advance; the options that end it clear it. Only top-level nodes are ever plain.
    bool plain = false;
    bool unscaled = false;
    Ease ease = kDefaultEase;
    float duration = 0;          // one pass, seconds
    // Summed in double: sixty float frame times of 1/60 s must add up to a whole second, not a hair less.
    double elapsed = 0;          // since the start, over all passes
    Handle target;               // liveness and KillTweens identity
    Handle link;                 // extra liveness only
    Vector4 start{0};
    Vector4 change{0};           // end - start once started
    // ---- the rest ----
    // The setter of a custom value tween, in a store of its own beside the pool (the lane of plain tweens walks
    // the setters densely); it stays in place for the node's whole life.
    ValueSetter* set = nullptr;
    float* field = nullptr;      // Channel::Field: the value's first float (`components` of them in a row)
    NodeKind kind = NodeKind::Tween;
    bool started = false;        // start values read, OnStart ran
    Channel channel = Channel::Custom;
    Motion motion = Motion::Lerp;
    LoopType loopType = LoopType::Restart;
    unsigned char axes = 0xF;    // components written (bit per axis)
    unsigned char components = 1;
    bool useCurve = false;
    bool relative = false;
    bool hasStart = false;       // From() set the start value
    bool fadeOut = true;
    bool endIsRotation = false;  // Shortest rotation given as a quaternion
    bool hasOnUpdate = false;    // onUpdate is set (saves touching it on every advance)
    bool hasOnStepComplete = false;
    uint32_t parent = kNoNode;   // the sequence holding this node
    float delay = 0;
    int loops = 1;               // negative: for ever
    int completedLoops = 0;
    uint32_t generation = 1;
    uint32_t selfIndex = kNoNode;
    // Running in the manager's lane of plain value tweens, at this root position (its clock is kept there).
    bool laned = false;
    uint32_t lanePos = 0;
    // Everything else, in a store of its own beside the pool, so that advancing walks the hot parts densely.
    TweenNodeCold* cold = nullptr;

    bool infinite() const { return loops < 0; }
    bool PlainValue() const {
        const unsigned all = (1u << components) - 1;
        return started && kind == NodeKind::Tween && (channel == Channel::Custom || channel == Channel::Field) &&
               motion == Motion::Lerp &&
               loops == 1 && !useCurve && !hasOnUpdate && !hasOnStepComplete && (axes & all) == all;
    }
    // Seconds of all passes; a very large number for endless ones.
    float fullDuration() const { return infinite() ? 3.0e38f : duration * static_cast<float>(loops); }
};

}  // namespace engine::detail
