// [SECTION] registry   managers by id, so handles outliving their world read as dead
// [SECTION] pool       allocation, release, compaction
// [SECTION] playback   root advance, passes, sequences
// [SECTION] api        kill, From, sequence building, queries

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/tween/detail/PlainLane.h"
#include "engine/tween/detail/TweenMotion.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {

using detail::kNoNode;
using detail::NodeKind;
using detail::NodeState;
using detail::TweenNode;

// ---- [SECTION] registry ----

namespace {
constexpr uint32_t kRegistrySlots = 64;
struct RegistryEntry {
    uint32_t id = 0;
    TweenManager* manager = nullptr;
};
std::array<RegistryEntry, kRegistrySlots> gRegistry;
uint32_t gNextSerial = 1;
}  // namespace

TweenManager* TweenManager::Find(uint32_t id) {
    if (id == 0) return nullptr;
    const RegistryEntry& e = gRegistry[id % kRegistrySlots];
    return e.id == id ? e.manager : nullptr;
}

namespace {
// Nodes in fixed blocks: they stay in place while callbacks create tweens in the middle of an advance, and
// neighbours share memory so an advance walks the pool in order (std::deque would give each large node a block
// of its own).
class NodeStore {
public:
    TweenNode& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const TweenNode& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    size_t size() const { return size_; }
    void emplace_back() {
        if (size_ == blocks_.size() * kBlock) {
            blocks_.push_back(std::make_unique<TweenNode[]>(kBlock));
            coldBlocks_.push_back(std::make_unique<detail::TweenNodeCold[]>(kBlock));
            setterBlocks_.push_back(std::make_unique<detail::ValueSetter[]>(kBlock));
            for (size_t i = 0; i < kBlock; ++i) {
                blocks_.back()[i].cold = &coldBlocks_.back()[i];
                blocks_.back()[i].set = &setterBlocks_.back()[i];
            }
        }
        ++size_;
    }

private:
    static constexpr size_t kBlock = 256;
    std::vector<std::unique_ptr<TweenNode[]>> blocks_;
    std::vector<std::unique_ptr<detail::TweenNodeCold[]>> coldBlocks_;  // node i's cold part, beside it
    std::vector<std::unique_ptr<detail::ValueSetter[]>> setterBlocks_;  // node i's setter
    size_t size_ = 0;
};
}  // namespace

struct TweenManager::Impl {
    NodeStore nodes;
    std::vector<uint32_t> freeNodes;
    // Sequence lists of slots since taken by plain tweens, for the next sequence whose slot has none: any slot
    // may hold either kind, and a list follows the sequences, so a warm pool builds them without allocating.
    std::vector<std::vector<detail::SequenceItem>> spareItems;
    // The most items a sequence has held: every sequence starts with room for that many, so which spare list a
    // sequence draws (a short one kept by a fade, a long one by a drone's round) never decides whether it grows.
    size_t longestSequence = 0;
    std::vector<uint32_t> roots;  // top-level nodes in creation order; dead ones leave at the next compaction
    detail::PlainLane lane;       // beside `roots`, entry for entry
    bool needsCompaction = false;  // a root died or joined a sequence since the last compaction

    void AdvanceRun(size_t begin, size_t end, float deltaTime, float unscaledDeltaTime);
};

TweenManager::TweenManager(WorldBase& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // The id carries a serial, so a handle of a destroyed manager never matches a later one in the same slot.
    for (uint32_t slot = 0; slot < kRegistrySlots; ++slot) {
        if (gRegistry[slot].manager == nullptr) {
            id_ = gNextSerial++ * kRegistrySlots + slot;
            gRegistry[slot] = {id_, this};
            return;
        }
    }
    assert(false && "more than 64 worlds alive at once");
}

TweenManager::~TweenManager() {
    // The world is going away: tweens end without callbacks, which could reach destroyed objects.
    if (id_ != 0) gRegistry[id_ % kRegistrySlots] = {};
}

// ---- [SECTION] pool ----

std::pair<Tween, TweenNode*> TweenManager::Allocate(float duration) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeNodes.empty()) {
        index = m.freeNodes.back();
        m.freeNodes.pop_back();
    } else {
        index = static_cast<uint32_t>(m.nodes.size());
        m.nodes.emplace_back();
        // Every node may be free at once: the free list grows with the store, not when the nodes come back.
        if (m.freeNodes.capacity() < m.nodes.size()) m.freeNodes.reserve(2 * m.nodes.size());
    }
    TweenNode& node = m.nodes[index];
    // Fresh defaults; the sequence list's storage is kept aside for the next sequence (CreateSequence).
    detail::TweenNodeCold* cold = node.cold;
    if (cold->items.capacity() > 0) {
        m.longestSequence = std::max(m.longestSequence, cold->items.size());
        cold->items.clear();
        m.spareItems.push_back(std::move(cold->items));
    }
    const uint32_t generation = node.generation;
    detail::ValueSetter* set = node.set;
    node = TweenNode{};
    *cold = detail::TweenNodeCold{};
    node.cold = cold;
    node.set = set;
    node.generation = generation;
    node.selfIndex = index;
    node.state = NodeState::Alive;
    if (!(duration >= 0)) {
        Log::Warning("Tween: a duration of " + std::to_string(duration) + " seconds is not valid; using 0");
        duration = 0;
    }
    node.duration = duration;
    m.roots.push_back(index);
    m.lane.Push();
    Tween handle;
    handle.managerId_ = id_;
    handle.index_ = index;
    handle.generation_ = generation;
    return {handle, &node};
}

TweenNode* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= impl_->nodes.size()) return nullptr;
    TweenNode& node = impl_->nodes[index];
    return node.generation == generation && node.state == NodeState::Alive ? &node : nullptr;
}

namespace {

void ReleaseNode(NodeStore& nodes, std::vector<uint32_t>& freeNodes, uint32_t index) {
    TweenNode& node = nodes[index];
    if (node.state == NodeState::Free) return;
    for (const detail::SequenceItem& item : node.cold->items) {
        if (item.node != kNoNode) ReleaseNode(nodes, freeNodes, item.node);
    }
    node.cold->items.clear();
    // Drop captured state now rather than when the slot is reused.
    node.cold->get = nullptr;
    *node.set = nullptr;
    detail::TweenNodeCold& cold = *node.cold;
    cold.onStart = cold.onUpdate = cold.onStepComplete = cold.onComplete = cold.onKill = nullptr;
    node.hasOnUpdate = node.hasOnStepComplete = false;
    node.state = NodeState::Free;
    freeNodes.push_back(index);
}

}  // namespace

// Marks a node and its children dead (handles read as dead at once); the slot returns to the pool at the next
// compaction. `callbacks`: run OnKill (not when the target is gone: the callbacks may reach freed objects).
static void MarkDead(NodeStore& nodes, TweenNode& node, bool callbacks) {
    if (node.state != NodeState::Alive) return;
    node.state = NodeState::Dead;
    ++node.generation;
    for (const detail::SequenceItem& item : node.cold->items) {
        if (item.node != kNoNode) MarkDead(nodes, nodes[item.node], callbacks);
    }
    if (callbacks && node.cold->onKill) {
        std::function<void()> onKill = std::move(node.cold->onKill);
        node.cold->onKill = nullptr;
        onKill();
    }
}

int TweenManager::pooledCount() const { return static_cast<int>(impl_->nodes.size()); }

int TweenManager::activeCount() const {
    int count = 0;
    for (uint32_t index : impl_->roots) {
        const TweenNode& node = impl_->nodes[index];
        if (node.state == NodeState::Alive && node.parent == kNoNode) ++count;
    }
    return count;
}

// ---- [SECTION] playback ----

namespace {

struct PassPoint {
    int pass;
    float position;  // seconds into the pass
};

PassPoint PassAt(const TweenNode& node, float time) {
    const float d = node.duration;
    if (d <= 0) return {node.infinite() ? 0 : node.loops - 1, 0};
    if (node.loops == 1) return {0, std::clamp(time, 0.0f, d)};  // the common case, without floor and divide
    if (!node.infinite() && time >= node.fullDuration()) return {node.loops - 1, d};
    int pass = static_cast<int>(std::floor(time / d));
    float position = time - static_cast<float>(pass) * d;
    if (!node.infinite() && pass >= node.loops) return {node.loops - 1, d};
    position = std::clamp(position, 0.0f, d);
    return {pass, position};
}

bool Backwards(const TweenNode& node, int pass) { return node.loopType == LoopType::Yoyo && pass % 2 == 1; }

// Linear progress of a plain tween at a pass point, turned for yo-yo passes.
float Progress(const TweenNode& node, PassPoint p) {
    const float t = node.duration > 0 ? p.position / node.duration : 1.0f;
    return Backwards(node, p.pass) ? 1 - t : t;
}

// Timeline position of a sequence at a pass point (yo-yo passes run backwards).
float TimelineAt(const TweenNode& node, PassPoint p) {
    return Backwards(node, p.pass) ? node.duration - p.position : p.position;
}

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// Plays `node` from `from` to `to` seconds of its own time (both within [0, full]). Returns false when the
// node (or the root it belongs to) died during a callback.
static bool PlayNode(NodeStore& nodes, TweenNode& node, float from, float to, bool firstPlay);

// Moves a sequence's timeline from `qFrom` to `qTo` within one pass.
static bool RunTimeline(NodeStore& nodes, TweenNode& seq, float qFrom, float qTo, bool includeFrom,
                        bool callbacks) {
    const bool forward = qTo >= qFrom;
    const int count = static_cast<int>(seq.cold->items.size());
    for (int n = 0; n < count; ++n) {
        const detail::SequenceItem& item = seq.cold->items[forward ? n : count - 1 - n];
        if (item.node == kNoNode) {
            if (!callbacks || !forward) continue;
            const bool reached = includeFrom ? item.at >= qFrom : item.at > qFrom;
            if (reached && item.at <= qTo) {
                Call(item.callback);
                if (seq.state != NodeState::Alive) return false;
            }
            continue;
        }
        TweenNode& child = nodes[item.node];
        if (child.state != NodeState::Alive) continue;
        if (!detail::TargetsAlive(child)) {
            MarkDead(nodes, child, false);
            continue;
        }
        const float full = child.fullDuration();
        float t = qTo - item.at;
        if (t < 0) {
            // Not reached (yet, or any more after a rewind): put back at its start if it had moved.
            if (child.started && child.elapsed > 0) {
                const float prev = static_cast<float>(child.elapsed);
                child.elapsed = 0;
                if (!PlayNode(nodes, child, prev, 0, false)) return false;
            }
            continue;
        }
        t = std::min(t, full);
        bool first = false;
        if (!child.started) {
            child.started = true;
            first = true;
            detail::CaptureStart(child);
            Call(child.cold->onStart);
            if (seq.state != NodeState::Alive) return false;
        }
        const float prev = static_cast<float>(child.elapsed);
        if (t == prev && !first) continue;
        child.elapsed = t;
        if (!PlayNode(nodes, child, prev, t, first)) return false;
        if (prev < full && t >= full && child.cold->onComplete) {
            Call(child.cold->onComplete);
            if (seq.state != NodeState::Alive) return false;
        }
    }
    return seq.state == NodeState::Alive;
}

static bool PlaySequence(NodeStore& nodes, TweenNode& seq, float from, float to, bool firstPlay) {
    const float d = seq.duration;
    if (d <= 0) return RunTimeline(nodes, seq, 0, 0, true, true);
    const PassPoint a = PassAt(seq, from);
    const PassPoint b = PassAt(seq, to);
    if (a.pass == b.pass) {
        return RunTimeline(nodes, seq, TimelineAt(seq, a), TimelineAt(seq, b), firstPlay, to >= from);
    }
    if (to < from) {
        // Rewinding across passes (a nested sequence put back by its parent): no callbacks.
        if (!RunTimeline(nodes, seq, TimelineAt(seq, a), TimelineAt(seq, {a.pass, 0}), false, false)) return false;
        return RunTimeline(nodes, seq, TimelineAt(seq, {b.pass, d}), TimelineAt(seq, b), false, false);
    }
    // Finish the current pass, then begin the new one (passes skipped over by a long frame are not played).
    const float endOfA = TimelineAt(seq, {a.pass, d});
    if (!RunTimeline(nodes, seq, TimelineAt(seq, a), endOfA, firstPlay, true)) return false;
    const float startOfB = TimelineAt(seq, {b.pass, 0});
    if (endOfA != startOfB && !RunTimeline(nodes, seq, endOfA, startOfB, false, false)) return false;
    return RunTimeline(nodes, seq, startOfB, TimelineAt(seq, b), true, true);
}

static bool PlayNode(NodeStore& nodes, TweenNode& node, float from, float to, bool firstPlay) {
    if (node.kind == NodeKind::Sequence) {
        if (!PlaySequence(nodes, node, from, to, firstPlay)) return false;
    } else {
        const PassPoint p = PassAt(node, to);
        detail::ApplyProgress(node, Progress(node, p), node.loopType == LoopType::Incremental ? p.pass : 0);
        if (node.hasOnUpdate) {
            Call(node.cold->onUpdate);
            if (node.state != NodeState::Alive) return false;
        }
    }
    if (to > from || node.duration <= 0) {
        int done = node.loops;
        if (node.loops == 1) {
            done = to >= node.duration ? 1 : 0;
        } else if (node.duration > 0) {
            done = static_cast<int>(std::floor(to / node.duration));
            if (!node.infinite()) done = std::min(done, node.loops);
        }
        if (done > node.completedLoops) {
            node.completedLoops = done;
            if (node.hasOnStepComplete) {
                Call(node.cold->onStepComplete);  // once per advance, however many passes a long frame crossed
                if (node.state != NodeState::Alive) return false;
            }
        }
    }
    return true;
}

// Completes and kills a top-level node: OnComplete, then OnKill.
static void Finish(NodeStore& nodes, TweenNode& node) {
    if (node.cold->onComplete) {
        std::function<void()> onComplete = std::move(node.cold->onComplete);
        node.cold->onComplete = nullptr;
        onComplete();
    }
    MarkDead(nodes, node, true);
}

static void AdvanceRoot(NodeStore& nodes, TweenNode& node, float dt) {
    if (!detail::TargetsAlive(node)) {
        MarkDead(nodes, node, false);
        return;
    }
    const float full = node.fullDuration();
    // A paused clock leaves scaled tweens exactly as they are (no writes, no callbacks).
    if (!(dt > 0) && full > 0) return;
    double step = dt;
    if (node.delay > 0 && node.cold->delayElapsed < node.delay) {
        node.cold->delayElapsed += step;
        if (node.cold->delayElapsed < node.delay) return;
        step = node.cold->delayElapsed - node.delay;
        node.cold->delayElapsed = node.delay;
    }
    bool first = false;
    if (!node.started) {
        node.started = true;
        first = true;
        if (node.kind == NodeKind::Tween) detail::CaptureStart(node);
        Call(node.cold->onStart);
        if (node.state != NodeState::Alive) return;
    }
    const double from = node.elapsed;
    double to = std::min(from + std::max(step, 0.0), static_cast<double>(full));
    // A hair short of the end counts as the end, so a tween never needs an extra frame for rounding.
    if (full - to <= 1e-6 * std::max(1.0f, full)) to = full;
    if (to == from && !first && full > 0) return;
    node.elapsed = to;
    if (!PlayNode(nodes, node, static_cast<float>(from), static_cast<float>(to), first)) return;
    if (to >= full) {
        Finish(nodes, node);
        return;
    }
    node.plain = node.state == NodeState::Alive && node.PlainValue();
}

// Advances the roots at positions [begin, end) (at most kRun of them). The clocks and linear progress of the
// laned ones are computed first, all at once in packed arithmetic (garbage for the others, never used); then
// every root is handled in creation order: a laned tween is eased and written, any other takes the full path. So
// values are written in creation order, as one tween at a time would.
constexpr size_t kRun = 32;

namespace {

template <Ease E>
void EaseRun(const float* t, float* e, size_t n) {
    for (size_t k = 0; k < n; ++k) {
        const float x = t[k] < 0.0f ? 0.0f : (t[k] > 1.0f ? 1.0f : t[k]);
        EvaluatePolynomialEase(E, x, e[k]);
    }
}

// The polynomial easing `ease` of every t[k]; false for the other easings.
bool EaseRun(Ease ease, const float* t, float* e, size_t n) {
    switch (ease) {
        case Ease::Linear: EaseRun<Ease::Linear>(t, e, n); return true;
        case Ease::InQuad: EaseRun<Ease::InQuad>(t, e, n); return true;
        case Ease::OutQuad: EaseRun<Ease::OutQuad>(t, e, n); return true;
        case Ease::InOutQuad: EaseRun<Ease::InOutQuad>(t, e, n); return true;
        case Ease::InCubic: EaseRun<Ease::InCubic>(t, e, n); return true;
        case Ease::OutCubic: EaseRun<Ease::OutCubic>(t, e, n); return true;
        case Ease::InOutCubic: EaseRun<Ease::InOutCubic>(t, e, n); return true;
        default: return false;
    }
}

}  // namespace

void TweenManager::Impl::AdvanceRun(size_t begin, size_t end, float deltaTime, float unscaledDeltaTime) {
    const size_t n = end - begin;
    double dt[kRun], to[kRun];
    float t[kRun];
    {
        const unsigned char* flags = lane.flags.data() + begin;
        const float* duration = lane.duration.data() + begin;
        const double* elapsed = lane.elapsed.data() + begin;
        for (size_t k = 0; k < n; ++k) {
            dt[k] = (flags[k] & detail::PlainLane::kUnscaled) ? unscaledDeltaTime : deltaTime;
        }
        // Written as plain selects so that they compile to packed min, max and divide; the same values as
        // std::min(elapsed + dt, duration) and std::clamp(float(to), 0, duration) / duration.
        for (size_t k = 0; k < n; ++k) {
            const double d = duration[k];
            const double a = elapsed[k] + dt[k];
            to[k] = d < a ? d : a;
        }
        for (size_t k = 0; k < n; ++k) {
            float x = static_cast<float>(to[k]);
            x = x < 0.0f ? 0.0f : x;
            x = duration[k] < x ? duration[k] : x;
            t[k] = x / duration[k];
        }
    }
    // The common run: a whole run of one-float field tweens, untargeted, mid-way, with one polynomial easing.
    // Nothing can run in between (no setter, no callback, no target to check), so the run is eased and written
    // in straight loops, in creation order, with the values the general loop below would give.
    if (n == kRun) {
        const Ease ease = lane.ease[begin];
        bool uniform = true;
        for (size_t k = 0; k < n && uniform; ++k) {
            const size_t i = begin + k;
            const float d = lane.duration[i];
            uniform = (lane.flags[i] & ~detail::PlainLane::kUnscaled) ==
                          (detail::PlainLane::kActive | detail::PlainLane::kField) &&
                      lane.ease[i] == ease && dt[k] > 0 &&
                      d - to[k] > 1e-6 * std::max(1.0f, d) && to[k] != lane.elapsed[i];
        }
        float e[kRun];
        if (uniform && EaseRun(ease, t, e, n)) {
            double* elapsed = lane.elapsed.data() + begin;
            for (size_t k = 0; k < n; ++k) elapsed[k] = to[k];
            const detail::PlainLane::Value* values = lane.values.data() + begin;
            float* const* fields = lane.fields.data() + begin;
            for (size_t k = 0; k < n; ++k) *fields[k] = values[k].start.x + values[k].change.x * (0.0f + e[k]);
            return;
        }
    }
    for (size_t k = 0; k < n; ++k) {
        const size_t i = begin + k;
        TweenNode& node = nodes[roots[i]];
        // Read afresh: a callback or setter earlier in the run may have settled this one (a laned node dies only
        // through Kill, which settles it first).
        const unsigned char f = lane.flags[i];
        if (f & detail::PlainLane::kActive) {
            if ((f & detail::PlainLane::kGuarded) && !detail::TargetsAlive(node)) {
                lane.Settle(node);
                MarkDead(nodes, node, false);
                needsCompaction = true;
                continue;
            }
            if (!(dt[k] > 0)) continue;  // a paused clock: nothing moves
            const float d = lane.duration[i];
            if (d - to[k] <= 1e-6 * std::max(1.0f, d)) {
                // The last step (a hair short of the end counts as the end) completes it on the full path.
                lane.Settle(node);
                AdvanceRoot(nodes, node, static_cast<float>(dt[k]));
                if (node.state != NodeState::Alive) needsCompaction = true;
                continue;
            }
            if (to[k] == lane.elapsed[i]) continue;  // a step too small to move the clock
            lane.elapsed[i] = to[k];
            const float tk = t[k];
            const Ease ease = lane.ease[i];
            float e;
            if (!EvaluatePolynomialEase(ease, tk < 0.0f ? 0.0f : (tk > 1.0f ? 1.0f : tk), e)) {
                const bool parametric = ease >= Ease::InBack && ease <= Ease::InOutElastic;
                e = parametric ? EvaluateEase(ease, tk, node.cold->easeParam, node.cold->easePeriod)
                               : EvaluateEase(ease, tk);
            }
            const detail::PlainLane::Value& v = lane.values[i];
            const Vector4 value = v.start + v.change * (0.0f + e);
            if (f & detail::PlainLane::kField) {
                float* field = lane.fields[i];
                field[0] = value.x;
                const int components = detail::PlainLane::Components(f);
                for (int c = 1; c < components; ++c) field[c] = value[c];
            } else {
                (*lane.setters[i])(value);
            }
            continue;
        }
        if (node.state != NodeState::Alive || node.parent != kNoNode) continue;
        AdvanceRoot(nodes, node, node.unscaled ? unscaledDeltaTime : deltaTime);
        if (node.state != NodeState::Alive) {
            needsCompaction = true;
        } else if (node.plain) {
            lane.Enter(node, i);
        }
    }
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    Impl& m = *impl_;
    // Tweens made by callbacks during this loop wait for the next advance.
    const size_t count = m.roots.size();
    for (size_t begin = 0; begin < count; begin += kRun) {
        m.AdvanceRun(begin, std::min(count, begin + kRun), deltaTime, unscaledDeltaTime);
    }
    // Compaction keeps creation order; nested nodes leave the list (their sequence plays and releases them).
    // Skipped in the common frame in which no tween ended.
    if (!m.needsCompaction) return;
    m.needsCompaction = false;
    size_t write = 0;
    for (size_t i = 0; i < m.roots.size(); ++i) {
        const uint32_t index = m.roots[i];
        TweenNode& node = m.nodes[index];
        if (node.state == NodeState::Alive && node.parent == kNoNode) {
            m.lane.Move(i, write, node);
            m.roots[write++] = index;
        } else if (node.state == NodeState::Dead && node.parent == kNoNode) {
            ReleaseNode(m.nodes, m.freeNodes, index);
        }
    }
    m.roots.resize(write);
    m.lane.Truncate(write);
}

// ---- [SECTION] api ----

Tween TweenManager::CreateValue(int components, std::function<Vector4()> get,
                                std::function<void(const Vector4&)> set, Vector4 end, float duration,
                                Object* target) {
    assert(components >= 1 && components <= 4);
    auto [handle, node] = Allocate(duration);
    node->channel = detail::Channel::Custom;
    node->components = static_cast<unsigned char>(components);
    node->axes = static_cast<unsigned char>((1u << components) - 1);
    node->cold->get = std::move(get);
    *node->set = std::move(set);
    node->cold->end = end;
    if (target) {
        node->target = target->handle();
        node->cold->targetKey = target;
    }
    return handle;
}

Tween TweenManager::CreateField(int components, float* field, Vector4 end, float duration, Object* target) {
    assert(components >= 1 && components <= 4 && field);
    auto [handle, node] = Allocate(duration);
    node->channel = detail::Channel::Field;
    node->components = static_cast<unsigned char>(components);
    node->axes = static_cast<unsigned char>((1u << components) - 1);
    node->field = field;
    node->cold->end = end;
    if (target) {
        node->target = target->handle();
        node->cold->targetKey = target;
    }
    return handle;
}

void TweenManager::Reserve(size_t nodes, size_t sequences, size_t sequenceItems) {
    Impl& m = *impl_;
    // New nodes go onto the free list in reverse, so that they are taken in index order as if made one by one.
    const size_t made = m.nodes.size();
    if (m.freeNodes.capacity() < 2 * std::max(nodes, made)) m.freeNodes.reserve(2 * std::max(nodes, made));
    for (size_t i = made; i < nodes; ++i) m.nodes.emplace_back();
    for (size_t i = nodes; i > made; --i) m.freeNodes.push_back(static_cast<uint32_t>(i - 1));
    // Roots keep the entries of tweens that died or joined a sequence until the next compaction: room for twice.
    m.roots.reserve(std::max(2 * nodes, m.roots.size()));
    m.lane.Reserve(std::max(2 * nodes, m.lane.size()));
    m.longestSequence = std::max(m.longestSequence, sequenceItems);
    for (auto& list : m.spareItems) list.reserve(sequenceItems);
    m.spareItems.reserve(std::max(sequences, m.spareItems.size()) + nodes);
    while (m.spareItems.size() < sequences) {
        m.spareItems.emplace_back();
        m.spareItems.back().reserve(sequenceItems);
    }
}

Sequence TweenManager::CreateSequence() {
    auto [handle, node] = Allocate(0);
    node->kind = NodeKind::Sequence;
    if (!impl_->spareItems.empty()) {
        node->cold->items = std::move(impl_->spareItems.back());
        impl_->spareItems.pop_back();
    }
    if (node->cold->items.capacity() < impl_->longestSequence) node->cold->items.reserve(impl_->longestSequence);
    node->ease = Ease::Linear;
    Sequence s;
    s.managerId_ = handle.managerId_;
    s.index_ = handle.index_;
    s.generation_ = handle.generation_;
    return s;
}

void TweenManager::Settle(TweenNode& node) { impl_->lane.Settle(node); }

void TweenManager::Kill(TweenNode& node, bool complete) {
    if (node.state != NodeState::Alive) return;
    impl_->lane.Settle(node);
    impl_->needsCompaction = true;
    if (node.parent != kNoNode) {
        Log::Warning("Tween: a tween inside a sequence ends with its sequence; Kill is ignored");
        return;
    }
    if (!detail::TargetsAlive(node)) {
        MarkDead(impl_->nodes, node, false);
        return;
    }
    if (complete) {
        if (!node.started) {
            node.started = true;
            if (node.kind == NodeKind::Tween) detail::CaptureStart(node);
            Call(node.cold->onStart);
            if (node.state != NodeState::Alive) return;
        }
        // An endless tween completes at the end of the pass it is in.
        float to = node.fullDuration();
        if (node.infinite()) {
            to = node.duration > 0
                     ? (std::floor(static_cast<float>(node.elapsed) / node.duration) + 1) * node.duration
                     : 0;
            node.loops = node.completedLoops + 1;
        }
        const float from = static_cast<float>(node.elapsed);
        node.elapsed = to;
        if (!PlayNode(impl_->nodes, node, from, to, from <= 0)) return;
        Finish(impl_->nodes, node);
        return;
    }
    MarkDead(impl_->nodes, node, true);
}

int TweenManager::KillTweens(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const size_t count = impl_->roots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode& node = impl_->nodes[impl_->roots[i]];
        if (node.state == NodeState::Alive && node.parent == kNoNode && node.cold->targetKey == target) {
            Kill(node, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t count = impl_->roots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode& node = impl_->nodes[impl_->roots[i]];
        if (node.state == NodeState::Alive && node.parent == kNoNode) {
            Kill(node, complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (uint32_t index : impl_->roots) {
        const TweenNode& node = impl_->nodes[index];
        if (node.state == NodeState::Alive && node.parent == kNoNode && node.cold->targetKey == target) return true;
    }
    return false;
}

void TweenManager::ApplyFrom(TweenNode& node, const Vector4* start) {
    if (node.kind != NodeKind::Tween || node.motion != detail::Motion::Lerp) {
        Log::Warning("Tween: From() works on position, scale and value tweens only; ignored");
        return;
    }
    if (node.started) {
        Log::Warning("Tween: From() on a tween that has already started is ignored");
        return;
    }
    if (!detail::TargetsAlive(node)) return;
    const Vector4 current = detail::ReadValue(node);
    if (start) {
        node.start = current;
        for (int i = 0; i < 4; ++i) {
            if (node.axes & (1u << i)) node.start[i] = (*start)[i];
        }
    } else {
        // Swap: the given end becomes the start and the current value the end.
        node.start = node.relative ? current + node.cold->end : node.cold->end;
        node.cold->end = current;
        node.relative = false;
    }
    node.hasStart = true;
    detail::WriteValue(node, node.start);
}

bool TweenManager::AddToSequence(TweenNode& seq, float at, const Tween& childHandle, bool join) {
    if (seq.kind != NodeKind::Sequence) return false;
    if (seq.started) {
        Log::Warning("Tween: a sequence cannot change once it has started; the tween is not added");
        return false;
    }
    TweenNode* child = childHandle.managerId_ == id_ ? Resolve(childHandle.index_, childHandle.generation_) : nullptr;
    if (!child) {
        Log::Warning("Tween: a dead tween or one of another world cannot join a sequence");
        return false;
    }
    if (child->parent != kNoNode || child->started || child->cold->delayElapsed > 0) {
        Log::Warning("Tween: a tween already in a sequence or already started cannot join another sequence");
        return false;
    }
    // A sequence cannot hold itself or one of its own ancestors.
    for (uint32_t up = seq.selfIndex; up != kNoNode; up = impl_->nodes[up].parent) {
        if (up == child->selfIndex) {
            Log::Warning("Tween: a sequence cannot contain itself");
            return false;
        }
    }
    if (child->infinite()) {
        Log::Warning("Tween: an endless tween inside a sequence plays one pass");
        child->loops = 1;
    }
    if (join) at = seq.cold->lastInsertAt;
    seq.cold->lastInsertAt = at;
    at = std::max(0.0f, at + child->delay);
    child->delay = child->cold->delayElapsed = 0;
    child->parent = seq.selfIndex;
    impl_->needsCompaction = true;
    seq.cold->items.push_back({at, child->selfIndex, nullptr});
    seq.duration = std::max(seq.duration, at + child->fullDuration());
    return true;
}

void TweenManager::AddCallback(TweenNode& seq, float at, std::function<void()> callback) {
    if (seq.kind != NodeKind::Sequence) return;
    if (seq.started) {
        Log::Warning("Tween: a sequence cannot change once it has started; the callback is not added");
        return;
    }
    at = std::max(0.0f, at);
    seq.cold->items.push_back({at, kNoNode, std::move(callback)});
    seq.duration = std::max(seq.duration, at);
}

}  // namespace engine
