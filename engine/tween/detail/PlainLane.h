#pragma once
// Internal: the fast lane of plain value tweens (see TweenNode::plain), in arrays beside the manager's list of
// top-level nodes: entry i belongs to the node at root position i. While a node runs in the lane its clock lives
// here (the node's own `elapsed` is stale) and the frame reads only these arrays and the node's setter; anything
// else that reads or changes the node settles it first (Settle), after which it takes the full path again until
// it is plain once more.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

class PlainLane {
public:
    enum Flag : unsigned char { kActive = 1, kUnscaled = 2, kGuarded = 4, kField = 32 };
    // Bits 3 and 4 of the flags: the number of floats of a field tween, less one.
    static int Components(unsigned char flags) { return 1 + ((flags >> 3) & 3); }

    struct Value {
        Vector4 start;
        Vector4 change;
    };

    size_t size() const { return flags.size(); }

    // Room for `count` root positions.
    void Reserve(size_t count) {
        flags.reserve(count);
        ease.reserve(count);
        duration.reserve(count);
        elapsed.reserve(count);
        values.reserve(count);
        setters.reserve(count);
        fields.reserve(count);
    }

    // A new root position, not in the lane.
    void Push() {
        flags.push_back(0);
        ease.push_back(Ease::Linear);
        duration.push_back(0);
        elapsed.push_back(0);
        values.push_back({});
        setters.push_back(nullptr);
        fields.push_back(nullptr);
    }

    // Puts the node at root position `i` into the lane (it must be plain).
    void Enter(TweenNode& node, size_t i) {
        unsigned char f = kActive;
        if (node.unscaled) f |= kUnscaled;
        if (node.target.slot != 0 || node.link.slot != 0) f |= kGuarded;
        f |= static_cast<unsigned char>(((node.components - 1) & 3) << 3);
        if (node.channel == Channel::Field) f |= kField;
        flags[i] = f;
        ease[i] = node.ease;
        duration[i] = node.duration;
        elapsed[i] = node.elapsed;
        values[i] = {node.start, node.change};
        setters[i] = node.set;
        fields[i] = node.channel == Channel::Field ? node.field : nullptr;
        node.laned = true;
        node.lanePos = static_cast<uint32_t>(i);
    }

    // Takes the node out of the lane, its clock written back.
    void Settle(TweenNode& node) {
        if (!node.laned) return;
        node.elapsed = elapsed[node.lanePos];
        flags[node.lanePos] = 0;
        node.laned = false;
    }

    // Moves entry `from` to `to` (compaction, to <= from), telling a laned node where it now is.
    void Move(size_t from, size_t to, TweenNode& node) {
        if (from == to) return;
        flags[to] = flags[from];
        ease[to] = ease[from];
        duration[to] = duration[from];
        elapsed[to] = elapsed[from];
        values[to] = values[from];
        setters[to] = setters[from];
        fields[to] = fields[from];
        if (node.laned && node.lanePos == from) node.lanePos = static_cast<uint32_t>(to);
    }

    // Drops the entries from `n` on, keeping the capacity.
    void Truncate(size_t n) {
        flags.resize(n);
        ease.resize(n);
        duration.resize(n);
        elapsed.resize(n);
        values.resize(n);
        setters.resize(n);
        fields.resize(n);
    }

    // One array per field, so the clock of a run of entries is computed in packed arithmetic.
    std::vector<unsigned char> flags;
    std::vector<Ease> ease;
    std::vector<float> duration;
    std::vector<double> elapsed;
    std::vector<Value> values;
    std::vector<ValueSetter*> setters;  // the node's own, which stays in place
    std::vector<float*> fields;         // a field tween's field (then the setter is not called)
};

}  // namespace engine::detail
