/*
 * Implements the tween and sequence handles on top of the pooled nodes of a TweenManager. Calls
 * look the node up afresh from the handle's three ids, and a failed lookup turns the call into a
 * no-op or a zero result, which is what lets chains run on dead handles. Simple options are
 * written straight into the node, while killing, From and placing children or callbacks in a
 * sequence are passed to the manager. Delay and loops are refused once the tween has started or
 * joined a sequence.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {

using detail::TweenNode;

// Although const, this can change the node's state by settling it. The pointer is meant for the
// current call; handles keep ids instead, because a pool slot can be reused under a new
// generation.
TweenNode* Tween::Node() const {
    TweenManager* m = TweenManager::Find(managerId_);
    TweenNode* n = m ? m->Resolve(index_, generation_) : nullptr;
    // What follows reads or changes the tween: a plain one leaves the fast lane (and rejoins it after its next
    // full advance).
    if (n) m->Settle(*n);
    return n;
}

namespace {
// The same lookup as Node() without the Settle, so asking whether a tween lives does not take it
// out of the fast lane.
bool Alive(uint32_t managerId, uint32_t index, uint32_t generation) {
    TweenManager* m = TweenManager::Find(managerId);
    return m && m->Resolve(index, generation) != nullptr;
}
}  // namespace

TweenManager* Tween::manager() const {
    return Alive(managerId_, index_, generation_) ? TweenManager::Find(managerId_) : nullptr;
}

bool Tween::IsActive() const { return Alive(managerId_, index_, generation_); }

void Tween::Kill(bool complete) {
    // The second Find needs no null test, because Node() returns a node only when the manager was
    // found. The other methods here rely on the same thing.
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->Kill(*n, complete);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenNode* n = Node()) {
        n->ease = ease;
        // Lets the named easing win over a curve set earlier; the curve stays stored but is
        // switched off.
        n->useCurve = false;
        n->cold->easeParam = overshootOrAmplitude;
        n->cold->easePeriod = period;
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    if (TweenNode* n = Node()) {
        n->cold->curve = curve;
        n->useCurve = true;
        // A curve makes the tween no longer plain, as the OnUpdate and OnStepComplete callbacks
        // do.
        n->plain = false;
    }
    return *this;
}

namespace {
// Delays and loops decide where a tween sits in time; once it runs or sits in a sequence they are fixed.
bool TimingFixed(const TweenNode& n, const char* what) {
    // A parent other than kNoNode means the tween already sits in a sequence. True tells the
    // caller to leave its option unchanged; `what` becomes the subject of the warning.
    if (n.started || n.parent != detail::kNoNode) {
        Log::Warning(std::string("Tween: ") + what + " must be set before the tween starts or joins a sequence");
        return true;
    }
    return false;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (TweenNode* n = Node(); n && !TimingFixed(*n, "a delay")) {
        // Written as a negated comparison so that NaN is caught too; `seconds < 0` would let it
        // through.
        if (!(seconds >= 0)) {
            Log::Warning("Tween: a negative delay is not valid; using 0");
            seconds = 0;
        }
        n->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* n = Node(); n && !TimingFixed(*n, "loops")) {
        if (loops == 0) {
            Log::Warning("Tween: 0 loops is not valid; playing once");
            loops = 1;
        }
        // Folds all negative counts into one value: -5 is stored as kInfiniteLoops (-1), while 3
        // stays 3.
        n->loops = loops < 0 ? kInfiniteLoops : loops;
        n->loopType = type;
        if (type == LoopType::Incremental && n->kind == detail::NodeKind::Sequence) n->loopType = LoopType::Restart;
    }
    return *this;
}

// Not guarded by TimingFixed, so the clock can be switched while the tween runs.
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenNode* n = Node()) n->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenNode* n = Node()) n->relative = relative;
    return *this;
}

// Replaces the target a transform tween was created with, so KillTweens(transform) no longer finds
// it under the old object. Null clears both the handle and the key.
Tween& Tween::SetTarget(Object* target) {
    if (TweenNode* n = Node()) {
        n->target = target ? target->handle() : Handle{};
        n->cold->targetKey = target;
    }
    return *this;
}

// Stores a handle and leaves the target key alone, so linking does not change which object the
// tween is found under.
Tween& Tween::SetLink(Object* owner) {
    if (TweenNode* n = Node()) n->link = owner ? owner->handle() : Handle{};
    return *this;
}

Tween& Tween::From() {
    // The null start tells ApplyFrom that no value was given, so the tween's own end value serves
    // as the start.
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->ApplyFrom(*n, nullptr);
    return *this;
}

Tween& Tween::From(float start) {
    if (TweenNode* n = Node()) {
        // A single number fills every axis the tween owns: From(0) on a scale tween is a uniform zero.
        const Vector4 v(start);
        TweenManager::Find(managerId_)->ApplyFrom(*n, &v);
    }
    return *this;
}

// Missing components are padded with 0, so (3, 4) becomes (3, 4, 0, 0), unlike the single-number
// overload, which repeats its value.
Tween& Tween::From(Vector2 start) { return From(Vector4(start, 0, 0)); }
Tween& Tween::From(Vector3 start) { return From(Vector4(start, 0)); }

Tween& Tween::From(Vector4 start) {
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->ApplyFrom(*n, &start);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenNode* n = Node()) n->cold->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenNode* n = Node()) {
        // The flag must be taken before the move below, which leaves callback without its
        // function. An empty callback clears the flag, but plain is not turned back on by it.
        n->hasOnUpdate = static_cast<bool>(callback);
        n->plain = n->plain && !n->hasOnUpdate;
        n->cold->onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenNode* n = Node()) {
        n->hasOnStepComplete = static_cast<bool>(callback);
        n->plain = n->plain && !n->hasOnStepComplete;
        n->cold->onStepComplete = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenNode* n = Node()) n->cold->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenNode* n = Node()) n->cold->onKill = std::move(callback);
    return *this;
}

float Tween::duration() const {
    // The lane never changes a duration: read without settling.
    TweenManager* m = TweenManager::Find(managerId_);
    const TweenNode* n = m ? m->Resolve(index_, generation_) : nullptr;
    return n ? n->duration : 0;
}
// Unlike duration(), this goes through Node(), so the tween is settled before its progress is
// read.
float Tween::elapsed() const {
    const TweenNode* n = Node();
    return n ? static_cast<float>(n->elapsed) : 0;
}
int Tween::completedLoops() const {
    const TweenNode* n = Node();
    return n ? n->completedLoops : 0;
}

// ---- Sequence ----

Sequence& Sequence::Append(Tween tween) {
    // The current length is the insertion time. After a 0.5 s child and AppendInterval(1) the
    // length is 1.5, so the next child starts at 1.5.
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->AddToSequence(*n, n->duration, tween, false);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    // The 0 is not a position of its own; the final true asks the manager to use the start time of
    // the child placed last.
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->AddToSequence(*n, 0, tween, true);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->AddToSequence(*n, atSeconds, tween, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* n = Node()) {
        if (n->started) {
            Log::Warning("Tween: a sequence cannot change once it has started; the interval is not added");
        } else if (seconds > 0) {
            // An interval is no child, just extra length that the next Append or AppendCallback
            // reads as its start. Zero, negative and NaN lengths are ignored without a log.
            n->duration += seconds;
        }
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->AddCallback(*n, n->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenNode* n = Node()) TweenManager::Find(managerId_)->AddCallback(*n, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
