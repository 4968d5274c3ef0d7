#pragma once
// A Bullet broadphase that keeps one bounding-volume tree per layer, so layers that never pair are never even
// compared. Bullet's own trees hand every overlapping pair of boxes to the pair filter: a horde of thousands of
// enemies bunched around the car makes millions of such enemy-enemy overlaps per step, all rejected. Here a proxy
// whose box grew out of its margin asks only the trees of the layers its mask includes.
//
// Proxies on several layers (a non-kinematic body whose colliders differ in layer) go to one extra tree that
// every query visits. Bullet-side only: included by engine/physics .cpp files.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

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
    void printStats() override {}

private:
    static constexpr int kLayers = 32;
    static constexpr int kMixed = 32;  // the tree of proxies on several layers
    static constexpr int kTrees = 33;

    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        int tree = 0;
        int movedIndex = -1;  // position in moved_, -1 when not queued
        // Queued after a move: the margins it had at the last pass, whose overlaps with still proxies are paired.
        btDbvtVolume previous;
        bool hasPrevious = false;
    };
    struct LeafToPair;

    static int TreeOf(int group);
    void Queue(Proxy* p);

    btDbvt trees_[kTrees];
    int treeCounts_[kTrees] = {};
    std::unique_ptr<btHashedOverlappingPairCache> cache_;
    std::vector<std::unique_ptr<Proxy>> proxies_;
    std::vector<Proxy*> free_;
    std::vector<Proxy*> moved_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    int nextId_ = 1;
    uint32_t rayLayers_ = ~0u;
};

}  // namespace engine::physics_detail
