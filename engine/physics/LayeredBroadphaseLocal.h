#pragma once
// A Bullet broadphase that keeps one bounding-volume tree per layer, so layers that never pair are never even
// compared. Bullet's own trees hand every overlapping pair of boxes to the pair filter: a horde of thousands of
// enemies bunched around the car makes millions of such enemy-enemy overlaps per step, all rejected. Here a proxy
// whose box grew out of its margin asks only the trees of the layers its mask includes.
//
// Proxies on several layers (a non-kinematic body whose colliders differ in layer) go to one extra tree that
// every query visits. A layer can keep its proxies in a uniform grid instead of a tree (SetGridCell): the same
// widened boxes, the same pairs, a cheaper refit for thousands of small movers and a cheaper query among long thin
// boxes. Bullet-side only: included by engine/physics .cpp files.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BroadphaseGridLocal.h"

namespace engine::physics_detail {

class LayeredBroadphase final : public btBroadphaseInterface {
public:
    LayeredBroadphase();
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    // setAabb for a box that stays inside the margins its pairs were last found with, the case that changes no
    // pair and queues nothing, so it may come in any order: true when taken; false, and nothing changed, when the
    // box left them (setAabb then takes it, in Bullet's order).
    bool MoveWithinMargins(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax);
    // Asks for the memory MoveWithinMargins will read of `proxy` (whose own line should be at hand by now).
    void PrefetchMargins(const btBroadphaseProxy* proxy) const;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // New pairs for the proxies whose boxes left their margins since the last call; drops pairs that separated.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return cache_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return cache_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    // Layers whose trees rayTest visits (the mixed tree always): a line test names its layers, and a tree of other
    // layers holds nothing it could accept. All layers unless a query narrows it for its own duration.
    void SetRayLayers(uint32_t layers) { rayLayers_ = layers; }
    // Proxies of `layer` made from now on go to a grid of cells `cellSize` wide (0: the layer's tree). Proxies made
    // before stay where they are until destroyed (the world re-enters every collider after a change).
    void SetGridCell(int layer, btScalar cellSize);
    // Room for `pairs` pairs at once (rounded up to a power of two), made while there is no pair yet; false
    // (nothing done) once there is one.
    bool ReservePairs(int pairs) { return cache_->Reserve(pairs); }
    int PairRoom() const { return cache_->getOverlappingPairArray().capacity(); }
    btScalar gridCell(int layer) const { return gridCells_[layer]; }
    void printStats() override {}

private:
    static constexpr int kLayers = 32;
    static constexpr int kMixed = 32;  // the tree of proxies on several layers
    static constexpr int kTrees = 33;

    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;  // in trees_[tree], or nullptr when in grids_[tree]
        int tree = 0;
        int gridIndex = -1;
        int movedIndex = -1;  // position in moved_, -1 when not queued
        // Queued after a move: the margins it had at the last pass, whose overlaps with still proxies are paired.
        btDbvtVolume previous;
        bool hasPrevious = false;
        // Its pairs in the cache, and up to kPartners of the proxies they are with (all of them while pairs is at
        // most kPartners; past that the list is not kept until the proxy has no pair again).
        static constexpr int kPartners = 4;
        int pairs = 0;
        bool partnersKept = true;
        Proxy* partners[kPartners] = {};
    };
    struct LeafToPair;
    // Bullet's pair cache, where a proxy leaving the world costs two scans of every pair in the cache (one freeing
    // the collision algorithms of its pairs, one removing them): a horde's enemies leave the world whenever they hit
    // the car, and the car's pairs grow with the horde. The cache tells this of every pair it adds or removes, so a
    // proxy with a few pairs has them found by their hashes instead, and handled in the order the scans would take
    // (array order, each removal moving the last pair into the gap), which keeps the manifolds in the same order.
    struct PartnerLists final : btOverlappingPairCallback {
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
        void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    };
    class PairCache final : public btHashedOverlappingPairCache {
    public:
        PairCache() { static_cast<btOverlappingPairCache*>(this)->setInternalGhostPairCallback(&partners_); }
        void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
        // Bullet hashes a pair into a table as large as the pair array's capacity and grows both together; with
        // no pair yet, growing them is setting every entry empty, as its own growth does.
        bool Reserve(int pairs);

    private:
        // The pairs of `p` (whose partners are kept) by their place in the pair array, lowest first; their count.
        int PairsOf(Proxy* p, btBroadphasePair* out[Proxy::kPartners]);
        PartnerLists partners_;
    };

    static int TreeOf(int group);
    void Queue(Proxy* p);
    // The widened box its pairs are found with.
    const btDbvtVolume& Fat(const Proxy* p) const {
        return p->leaf ? p->leaf->volume : grids_[p->tree]->volume(p->gridIndex);
    }
    Proxy* NewProxy();

    btDbvt trees_[kTrees];
    int treeCounts_[kTrees] = {};
    std::unique_ptr<PairCache> cache_;
    std::unique_ptr<BroadphaseGrid> grids_[kLayers];
    btScalar gridCells_[kLayers] = {};
    // Proxies in blocks, in the order made: Bullet refits them in about that order.
    static constexpr size_t kProxyBlock = 256;
    std::vector<std::unique_ptr<Proxy[]>> proxyBlocks_;
    size_t proxyCount_ = 0;
    std::vector<Proxy*> free_;
    std::vector<Proxy*> moved_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    int nextId_ = 1;
    uint32_t rayLayers_ = ~0u;
};

}  // namespace engine::physics_detail
