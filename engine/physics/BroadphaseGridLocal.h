#pragma once
// The boxes of one broadphase layer in a uniform grid of square cells over the ground plane (x, z), for layers of
// many small boxes that move every step (the horde) or of long thin ones (a city's chunk edges), where a tree pays a
// remove and insert per refit and a long box's ancestors cover everything. Each box is listed in every cell its
// (already widened) box touches; boxes are kept in one dense array, so the refit check of a moving box reads a few
// neighbouring cache lines. Cells are hashed into a fixed table of buckets: the world is endless.
//
// Boxes over too many cells (a ground chunk) are kept in a list that every query visits. Bullet-side only: included
// by engine/physics .cpp files.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class BroadphaseGrid {
public:
    explicit BroadphaseGrid(btScalar cellSize);

    btScalar cellSize() const { return cellSize_; }
    // Lists every entry again in cells of the new size.
    void SetCellSize(btScalar cellSize);
    int size() const { return static_cast<int>(entries_.size()); }
    // Adds `proxy` with its widened box; returns its index (it changes only when Remove moves it).
    int Add(const btDbvtVolume& volume, btBroadphaseProxy* proxy);
    // Removes the entry at `index`; the last entry takes its place: returns that entry's proxy (nullptr if none moved).
    btBroadphaseProxy* Remove(int index);
    // A new widened box for the entry at `index`; its cells change only when the box crosses a cell boundary.
    void Update(int index, const btDbvtVolume& volume);
    const btDbvtVolume& volume(int index) const { return entries_[index].volume; }
    btBroadphaseProxy* proxy(int index) const { return entries_[index].proxy; }

    // Calls visit(proxy, volume) once for every entry whose box intersects `box` (as btDbvt's Intersect).
    template <class Visit>
    void Query(const btDbvtVolume& box, Visit&& visit);
    // Calls visit(proxy) once for every entry whose box, grown by the swept box (aabbMin, aabbMax), the ray meets
    // within lambdaMax, by the test btDbvt's rayTestInternal makes at its leaves.
    template <class Visit>
    void RayQuery(const btVector3& from, const btVector3& to, const btVector3& directionInverse,
                  const unsigned int signs[3], btScalar lambdaMax, const btVector3& aabbMin, const btVector3& aabbMax,
                  Visit&& visit);
    // The box around every entry; false when empty.
    bool Bounds(btDbvtVolume& out) const;

private:
    struct alignas(16) Entry {
        btDbvtVolume volume;
        btBroadphaseProxy* proxy = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells it is listed in; x1 < x0 for the list of large boxes
        int firstLink = -1;                    // its chain of cell memberships
        uint32_t seen = 0;                     // query stamp, so a box listed in several cells is visited once
    };
    struct Link {
        int entry = -1;
        int bucket = -1;
        int prev = -1;  // in the bucket's list
        int next = -1;
        int nextOfEntry = -1;
    };
    struct Range {
        int x0, z0, x1, z1;
    };

    Range RangeOf(const btDbvtVolume& v) const;
    int CellOf(btScalar c) const;
    int Bucket(int x, int z) const;
    void AddLink(int entry, int bucket);
    void Unlink(int entry);
    void List(int entry);  // into the cells of its range (or the large list)
    uint32_t NextStamp();
    template <class Visit>
    void VisitBucket(int bucket, Visit&& visit);

    static constexpr int kBuckets = 4096;          // a power of two
    static constexpr int kMaxCellsPerEntry = 256;  // more: the large list
    static constexpr int kMaxCellsPerQuery = 1024; // more: every entry is tested

    btScalar cellSize_;
    btScalar inverse_;
    std::vector<Entry> entries_;
    std::vector<Link> links_;
    int freeLink_ = -1;
    std::vector<int> heads_;  // kBuckets + 1: the last is the list of large boxes
    uint32_t stamp_ = 0;
};

template <class Visit>
void BroadphaseGrid::VisitBucket(int bucket, Visit&& visit) {
    for (int l = heads_[bucket]; l >= 0; l = links_[l].next) {
        Entry& e = entries_[links_[l].entry];
        if (e.seen == stamp_) continue;
        e.seen = stamp_;
        visit(e);
    }
}

template <class Visit>
void BroadphaseGrid::Query(const btDbvtVolume& box, Visit&& visit) {
    if (entries_.empty()) return;
    const Range r = RangeOf(box);
    const int64_t cells = int64_t(r.x1 - r.x0 + 1) * int64_t(r.z1 - r.z0 + 1);
    if (cells > kMaxCellsPerQuery || cells > static_cast<int64_t>(entries_.size())) {
        for (Entry& e : entries_) {
            if (Intersect(e.volume, box)) visit(e.proxy, e.volume);
        }
        return;
    }
    NextStamp();
    const auto test = [&](Entry& e) {
        if (Intersect(e.volume, box)) visit(e.proxy, e.volume);
    };
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) VisitBucket(Bucket(x, z), test);
    }
    VisitBucket(kBuckets, test);
}

template <class Visit>
void BroadphaseGrid::RayQuery(const btVector3& from, const btVector3& to, const btVector3& directionInverse,
                              const unsigned int signs[3], btScalar lambdaMax, const btVector3& aabbMin,
                              const btVector3& aabbMax, Visit&& visit) {
    if (entries_.empty()) return;
    const auto test = [&](Entry& e) {
        btVector3 bounds[2] = {e.volume.Mins() - aabbMax, e.volume.Maxs() - aabbMin};
        btScalar tmin = 1, lambdaMin = 0;
        if (btRayAabb2(from, directionInverse, const_cast<unsigned int*>(signs), bounds, tmin, lambdaMin, lambdaMax)) {
            visit(e.proxy);
        }
    };
    // The cells the segment sweeps, row by row along z: in each row, the x span of the part of the segment whose z
    // lies in the row (both grown by the swept box and a little more, so rounding never loses a cell).
    const btScalar slack = cellSize_ * btScalar(1e-3);
    const btScalar ex = std::max(std::abs(aabbMin.x()), std::abs(aabbMax.x())) + slack;
    const btScalar ez = std::max(std::abs(aabbMin.z()), std::abs(aabbMax.z())) + slack;
    const btScalar dx = to.x() - from.x();
    const btScalar dz = to.z() - from.z();
    const int z0 = CellOf(std::min(from.z(), to.z()) - ez);
    const int z1 = CellOf(std::max(from.z(), to.z()) + ez);
    const int64_t rows = int64_t(z1) - z0 + 1;
    const int64_t columns = int64_t(CellOf(std::max(from.x(), to.x()) + ex)) - CellOf(std::min(from.x(), to.x()) - ex) + 1;
    if (rows + columns > kMaxCellsPerQuery) {
        for (Entry& e : entries_) test(e);
        return;
    }
    NextStamp();
    for (int z = z0; z <= z1; ++z) {
        btScalar t0 = 0, t1 = 1;
        if (dz != 0) {
            const btScalar lo = (btScalar(z) * cellSize_ - ez - from.z()) / dz;
            const btScalar hi = (btScalar(z + 1) * cellSize_ + ez - from.z()) / dz;
            t0 = std::max(t0, std::min(lo, hi));
            t1 = std::min(t1, std::max(lo, hi));
            if (t0 > t1) continue;
        }
        const btScalar xa = from.x() + dx * t0;
        const btScalar xb = from.x() + dx * t1;
        const int x0 = CellOf(std::min(xa, xb) - ex);
        const int x1 = CellOf(std::max(xa, xb) + ex);
        for (int x = x0; x <= x1; ++x) VisitBucket(Bucket(x, z), test);
    }
    VisitBucket(kBuckets, test);
}

}  // namespace engine::physics_detail
