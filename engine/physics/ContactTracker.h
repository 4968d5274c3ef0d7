#pragma once
// Bookkeeping of touching collider pairs from one physics step to the next, so that each contact is announced
// once when it begins and once when it ends. Colliders are named by small slot numbers; the tracker knows nothing
// of Bullet or of components. All storage is reused from step to step (no allocation once warm).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ContactTracker {
public:
    struct Pair {
        uint32_t a = 0;         // the smaller slot
        uint32_t b = 0;         // the larger slot
        bool solid = false;     // both colliders solid (a collision), otherwise a trigger contact
        bool entered = false;   // its beginning was announced
        bool dead = false;      // ended early because a collider left; dropped at the next Finish
    };

    // Records that slots a and b touch in this step (any order; repeats are merged). a != b.
    void Add(uint32_t a, uint32_t b, bool solid);
    // Compares this step's pairs with the last step's. `enters` receives indices into pairs() of the new ones
    // (valid until the next Finish); `exits` the pairs that ended and had been announced. Both are cleared first.
    void Finish(std::vector<int>& enters, std::vector<Pair>& exits);
    // Ends every pair of `slot` now (its collider left the world); appends the announced ones to `ended`.
    void Remove(uint32_t slot, std::vector<Pair>& ended);
    // Marks a pair as announced (after its enter notification went out).
    void MarkEntered(int index) { pairs_[index].entered = true; }

    // The touching pairs as of the last Finish, sorted; entries marked dead have ended since.
    const std::vector<Pair>& pairs() const { return pairs_; }
    // Live touching pairs of `slot` (0 for an unknown slot).
    int CountOf(uint32_t slot) const { return slot < counts_.size() ? counts_[slot] : 0; }
    void Clear();
    // Room for this many touching pairs and collider slots before any list grows.
    void Reserve(size_t pairs, size_t slots);

private:
    static uint64_t Key(const Pair& p) { return (uint64_t(p.a) << 32) | p.b; }
    void Count(uint32_t slot, int delta);

    std::vector<Pair> found_;  // this step's pairs, unsorted until Finish
    std::vector<Pair> pairs_;  // last step's pairs, sorted by (a, b)
    std::vector<Pair> next_;   // scratch for the merge
    std::vector<int> counts_;  // live pairs per slot, so Remove skips untouched colliders
    // The pairs of each slot as of the last Finish, as lists through pairs_ in its order, so Remove visits the
    // pairs of its slot instead of every pair: by slot, the first pair's index (-1: none); by pair, the next pair
    // of its a and of its b.
    std::vector<int> first_;
    std::vector<int> nextOfA_;
    std::vector<int> nextOfB_;
};

}  // namespace engine
