#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cassert>

namespace engine {

void ContactTracker::Add(uint32_t a, uint32_t b, bool solid) {
    assert(a != b);
    // One fixed order makes (5, 2) and (2, 5) the same key, so repeats can merge.
    if (a > b) std::swap(a, b);
    found_.push_back(Pair{a, b, solid, false, false});
}

void ContactTracker::Count(uint32_t slot, int delta) {
    if (slot >= counts_.size()) counts_.resize(slot + 1, 0);
    counts_[slot] += delta;
}

void ContactTracker::Finish(std::vector<int>& enters, std::vector<Pair>& exits) {
    enters.clear();
    exits.clear();
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return Key(x) < Key(y); });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return Key(x) == Key(y); }),
                 found_.end());

    next_.clear();
    size_t i = 0;  // into pairs_ (old)
    size_t j = 0;  // into found_ (new)
    while (i < pairs_.size() || j < found_.size()) {
        if (i < pairs_.size() && pairs_[i].dead) {
            ++i;  // already ended (and reported) when its collider left
            continue;
        }
        const bool haveOld = i < pairs_.size();
        const bool haveNew = j < found_.size();
        if (haveOld && (!haveNew || Key(pairs_[i]) < Key(found_[j]))) {
            if (pairs_[i].entered) exits.push_back(pairs_[i]);
            Count(pairs_[i].a, -1);
            Count(pairs_[i].b, -1);
            ++i;
        } else if (haveNew && (!haveOld || Key(found_[j]) < Key(pairs_[i]))) {
            enters.push_back(static_cast<int>(next_.size()));
            next_.push_back(found_[j]);
            Count(found_[j].a, 1);
            Count(found_[j].b, 1);
            ++j;
        } else {
            next_.push_back(pairs_[i]);  // still touching: keeps its announced state
            ++i;
            ++j;
        }
    }
    for (const Pair& p : pairs_) first_[p.a] = first_[p.b] = -1;
    pairs_.swap(next_);
    found_.clear();
    nextOfA_.resize(pairs_.size());
    nextOfB_.resize(pairs_.size());
    for (size_t k = pairs_.size(); k-- > 0;) {
        const Pair& p = pairs_[k];
        if (p.b >= first_.size()) first_.resize(p.b + 1, -1);  // a < b
        nextOfA_[k] = first_[p.a];
        nextOfB_[k] = first_[p.b];
        first_[p.a] = first_[p.b] = static_cast<int>(k);
    }
}

void ContactTracker::Remove(uint32_t slot, std::vector<Pair>& ended) {
    if (CountOf(slot) == 0) return;
    for (int k = first_[slot]; k >= 0;) {
        Pair& p = pairs_[k];
        k = p.a == slot ? nextOfA_[k] : nextOfB_[k];
        if (p.dead) continue;
        p.dead = true;
        Count(p.a, -1);
        Count(p.b, -1);
        if (p.entered) ended.push_back(p);
    }
}

void ContactTracker::Reserve(size_t pairs, size_t slots) {
    found_.reserve(pairs);
    pairs_.reserve(pairs);
    next_.reserve(pairs);
    counts_.reserve(slots);
    first_.reserve(slots);
    nextOfA_.reserve(pairs);
    nextOfB_.reserve(pairs);
}

void ContactTracker::Clear() {
    found_.clear();
    pairs_.clear();
    next_.clear();
    counts_.clear();
    first_.clear();
    nextOfA_.clear();
    nextOfB_.clear();
}

}  // namespace engine
