#include "engine/physics/LayeredBroadphaseLocal.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace engine::physics_detail {

namespace {

// Extra room around each box, and how far ahead along its motion, so a steadily moving proxy re-queries only
// every few steps instead of every step.
constexpr btScalar kMargin = 0.05f;
constexpr btScalar kLookAhead = 4;
// A jump longer than this in one step is a teleport (a city chunk moved ahead of the car), not a motion to
// extrapolate: stretched by four jumps, a box would overlap everything on its way and never shrink again, since a
// box that stays inside its stretched leaf is never refitted.
constexpr btScalar kMaxLookAheadStep = 2;

}  // namespace

struct LayeredBroadphase::LeafToPair final : btDbvt::ICollide {
    LeafToPair(btOverlappingPairCache& c, Proxy* p) : cache(c), proxy(p) {}
    void Process(const btDbvtNode* leaf) override { Consider(static_cast<Proxy*>(leaf->data), leaf->volume); }
    void Consider(Proxy* other, const btDbvtVolume& volume) {
        if (other == proxy) return;
        // A still proxy that overlapped this one's previous margins is paired already (or filtered out): every
        // overlapping pair is in the cache after each pass. Asking the cache again costs the filter and a hash
        // look-up per neighbour, which for a box inside a few large trigger volumes is most of the pass.
        if (proxy->hasPrevious && other->movedIndex < 0 && Intersect(proxy->previous, volume)) return;
        cache.addOverlappingPair(proxy, other);  // filtered and de-duplicated by the cache
    }
    btOverlappingPairCache& cache;
    Proxy* proxy;
};

namespace {

struct LeafToAabbCallback final : btDbvt::ICollide {
    explicit LeafToAabbCallback(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

struct LeafToRayCallback final : btDbvt::ICollide {
    explicit LeafToRayCallback(btBroadphaseRayCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

}  // namespace

btBroadphasePair* LayeredBroadphase::PartnerLists::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const auto add = [](Proxy* p, Proxy* other) {
        if (p->pairs < Proxy::kPartners) p->partners[p->pairs] = other;
        else p->partnersKept = false;
        ++p->pairs;
    };
    add(static_cast<Proxy*>(a), static_cast<Proxy*>(b));
    add(static_cast<Proxy*>(b), static_cast<Proxy*>(a));
    return nullptr;
}

void* LayeredBroadphase::PartnerLists::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
    const auto remove = [](Proxy* p, Proxy* other) {
        --p->pairs;
        if (p->pairs == 0) {
            p->partnersKept = true;  // an empty list is complete again
            return;
        }
        if (!p->partnersKept) return;
        for (int i = 0; i <= p->pairs; ++i) {
            if (p->partners[i] != other) continue;
            p->partners[i] = p->partners[p->pairs];
            return;
        }
    };
    remove(static_cast<Proxy*>(a), static_cast<Proxy*>(b));
    remove(static_cast<Proxy*>(b), static_cast<Proxy*>(a));
    return nullptr;
}

int LayeredBroadphase::PairCache::PairsOf(Proxy* p, btBroadphasePair* out[Proxy::kPartners]) {
    int n = 0;
    for (int i = 0; i < p->pairs; ++i) {
        if (btBroadphasePair* pair = findPair(p, p->partners[i])) out[n++] = pair;
    }
    assert(n == p->pairs && "every listed partner has its pair in the cache");
    std::sort(out, out + n);  // one array: by address is by place
    return n;
}

void LayeredBroadphase::PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    if (p->pairs == 0) return;
    if (!p->partnersKept) {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    // Freeing an algorithm moves no pair.
    btBroadphasePair* pairs[Proxy::kPartners];
    const int n = PairsOf(p, pairs);
    for (int i = 0; i < n; ++i) cleanOverlappingPair(*pairs[i], dispatcher);
}

void LayeredBroadphase::PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    if (!p->partnersKept) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    // Bullet's scan walks the array and removes each pair of the proxy it meets, the last pair taking its place:
    // the pair it removes next is always the lowest-placed one left.
    while (p->pairs > 0) {
        btBroadphasePair* pairs[Proxy::kPartners];
        if (PairsOf(p, pairs) == 0) break;
        removeOverlappingPair(pairs[0]->m_pProxy0, pairs[0]->m_pProxy1, dispatcher);
    }
}

bool LayeredBroadphase::PairCache::Reserve(int pairs) {
    if (getNumOverlappingPairs() > 0) return false;
    int room = 2;
    while (room < pairs) room *= 2;
    btBroadphasePairArray& array = getOverlappingPairArray();
    if (array.capacity() >= room) return true;
    array.reserve(room);
    m_hashTable.resize(room);
    m_next.resize(room);
    for (int i = 0; i < room; ++i) m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
    return true;
}

LayeredBroadphase::LayeredBroadphase() : cache_(std::make_unique<PairCache>()) {}

LayeredBroadphase::~LayeredBroadphase() = default;

int LayeredBroadphase::TreeOf(int group) {
    const auto bits = static_cast<uint32_t>(group);
    if (std::popcount(bits) != 1) return kMixed;
    return std::countr_zero(bits);
}

void LayeredBroadphase::SetGridCell(int layer, btScalar cellSize) {
    if (layer < 0 || layer >= kLayers) return;
    gridCells_[layer] = cellSize > 0 ? cellSize : 0;
    if (gridCells_[layer] > 0 && grids_[layer]) grids_[layer]->SetCellSize(gridCells_[layer]);
}

LayeredBroadphase::Proxy* LayeredBroadphase::NewProxy() {
    if (!free_.empty()) {
        Proxy* p = free_.back();
        free_.pop_back();
        return p;
    }
    if (proxyCount_ == proxyBlocks_.size() * kProxyBlock) proxyBlocks_.push_back(std::make_unique<Proxy[]>(kProxyBlock));
    Proxy* p = &proxyBlocks_.back()[proxyCount_ % kProxyBlock];
    ++proxyCount_;
    // Every proxy may be destroyed at once: the free list grows with the proxies, not when they come back.
    if (free_.capacity() < proxyCount_) free_.reserve(2 * proxyCount_);
    return p;
}

void LayeredBroadphase::Queue(Proxy* p) {
    if (p->movedIndex >= 0) return;
    p->movedIndex = static_cast<int>(moved_.size());
    moved_.push_back(p);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher*) {
    Proxy* p = NewProxy();
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = nextId_++;  // the pair cache hashes on it
    p->tree = TreeOf(collisionFilterGroup);
    p->hasPrevious = false;  // new: every overlap is a new pair
    p->pairs = 0;
    p->partnersKept = true;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(kMargin, kMargin, kMargin));
    const btScalar cell = p->tree < kLayers ? gridCells_[p->tree] : 0;
    if (cell > 0) {
        std::unique_ptr<BroadphaseGrid>& grid = grids_[p->tree];
        if (!grid) grid = std::make_unique<BroadphaseGrid>(cell);
        p->leaf = nullptr;
        p->gridIndex = grid->Add(volume, p);
    } else {
        p->leaf = trees_[p->tree].insert(volume, p);
        p->gridIndex = -1;
        ++treeCounts_[p->tree];
    }
    Queue(p);
    return p;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    cache_->removeOverlappingPairsContainingProxy(p, dispatcher);
    if (p->leaf) {
        trees_[p->tree].remove(p->leaf);
        --treeCounts_[p->tree];
        p->leaf = nullptr;
    } else {
        if (btBroadphaseProxy* moved = grids_[p->tree]->Remove(p->gridIndex)) static_cast<Proxy*>(moved)->gridIndex = p->gridIndex;
        p->gridIndex = -1;
    }
    if (p->movedIndex >= 0) {
        Proxy* last = moved_.back();
        moved_[p->movedIndex] = last;
        last->movedIndex = p->movedIndex;
        moved_.pop_back();
        p->movedIndex = -1;
    }
    p->m_clientObject = nullptr;
    free_.push_back(p);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    const btVector3 motion = aabbMin - p->m_aabbMin;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btDbvtVolume& fat = Fat(p);
    if (fat.Contain(volume)) return;  // still inside its margin: its pairs cannot have changed
    if (p->movedIndex < 0) {
        p->previous = fat;  // the margins its pairs were last found with
        p->hasPrevious = true;
    }
    const btVector3 ahead = motion.length2() <= kMaxLookAheadStep * kMaxLookAheadStep ? motion * kLookAhead : btVector3(0, 0, 0);
    if (p->leaf) {
        trees_[p->tree].update(p->leaf, volume, ahead, kMargin);
    } else {
        // The box btDbvt::update gives a leaf: the margin all round, then stretched along the motion.
        volume.Expand(btVector3(kMargin, kMargin, kMargin));
        volume.SignedExpand(ahead);
        grids_[p->tree]->Update(p->gridIndex, volume);
    }
    Queue(p);
}

bool LayeredBroadphase::MoveWithinMargins(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                          const btVector3& aabbMax) {
    auto* p = static_cast<Proxy*>(proxy);
    if (!Fat(p).Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) return false;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    return true;
}

void LayeredBroadphase::PrefetchMargins(const btBroadphaseProxy* proxy) const {
    const auto* p = static_cast<const Proxy*>(proxy);
    __builtin_prefetch(&Fat(p));
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Every pair in the cache overlapped when this last ran, and only the proxies in moved_ have changed their
    // margins since: with none moved there is nothing to add or drop.
    if (moved_.empty()) return;
    for (Proxy* p : moved_) {
        LeafToPair collector(*cache_, p);
        const btDbvtVolume& volume = Fat(p);
        // Only the trees and grids of layers this proxy pairs with, and the mixed tree.
        auto layers = static_cast<uint32_t>(p->m_collisionFilterMask);
        while (layers) {
            const int tree = std::countr_zero(layers);
            layers &= layers - 1;
            if (treeCounts_[tree] > 0) trees_[tree].collideTVNoStackAlloc(trees_[tree].m_root, volume, stack_, collector);
            if (grids_[tree] && grids_[tree]->size() > 0) {
                grids_[tree]->Query(volume, [&](btBroadphaseProxy* other, const btDbvtVolume& v) {
                    collector.Consider(static_cast<Proxy*>(other), v);
                });
            }
        }
        if (treeCounts_[kMixed] > 0) {
            trees_[kMixed].collideTVNoStackAlloc(trees_[kMixed].m_root, volume, stack_, collector);
        }
    }

    // Drop pairs whose margins no longer overlap; only a pair with a moved proxy can have separated. Backwards: a
    // removal moves the last pair into the gap.
    btBroadphasePairArray& pairs = cache_->getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        btBroadphasePair& pair = pairs[i];
        const auto* a = static_cast<Proxy*>(pair.m_pProxy0);
        const auto* b = static_cast<Proxy*>(pair.m_pProxy1);
        if (a->movedIndex < 0 && b->movedIndex < 0) continue;
        if (!Intersect(Fat(a), Fat(b))) {
            cache_->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        }
    }
    for (Proxy* p : moved_) p->movedIndex = -1;
    moved_.clear();
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    LeafToRayCallback tester(rayCallback);
    for (int t = 0; t < kTrees; ++t) {
        if (t < kLayers && ((rayLayers_ >> t) & 1u) == 0) continue;  // no proxy there is on the query's layers
        if (treeCounts_[t] > 0) {
            trees_[t].rayTestInternal(trees_[t].m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                      rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, stack_, tester);
        }
        if (t < kLayers && grids_[t] && grids_[t]->size() > 0) {
            grids_[t]->RayQuery(rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                                rayCallback.m_lambda_max, aabbMin, aabbMax,
                                [&](btBroadphaseProxy* proxy) { rayCallback.process(proxy); });
        }
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    LeafToAabbCallback collector(callback);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int t = 0; t < kTrees; ++t) {
        if (treeCounts_[t] > 0) trees_[t].collideTVNoStackAlloc(trees_[t].m_root, volume, stack_, collector);
        if (t < kLayers && grids_[t] && grids_[t]->size() > 0) {
            grids_[t]->Query(volume, [&](btBroadphaseProxy* proxy, const btDbvtVolume&) { callback.process(proxy); });
        }
    }
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume all;
    for (int t = 0; t < kTrees; ++t) {
        if (treeCounts_[t] == 0) continue;
        if (!any) all = trees_[t].m_root->volume;
        else Merge(all, trees_[t].m_root->volume, all);
        any = true;
    }
    for (int t = 0; t < kLayers; ++t) {
        btDbvtVolume bounds;
        if (!grids_[t] || !grids_[t]->Bounds(bounds)) continue;
        if (!any) all = bounds;
        else Merge(all, bounds, all);
        any = true;
    }
    if (!any) {
        aabbMin = aabbMax = btVector3(0, 0, 0);
        return;
    }
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

}  // namespace engine::physics_detail
