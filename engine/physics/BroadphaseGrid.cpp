#include "engine/physics/BroadphaseGridLocal.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

// Cell coordinates stay well inside int for any box Bullet can hold.
constexpr btScalar kCellLimit = btScalar(1 << 28);

}  // namespace

BroadphaseGrid::BroadphaseGrid(btScalar cellSize)
    : cellSize_(cellSize), inverse_(btScalar(1) / cellSize), heads_(kBuckets + 1, -1) {
    // Room for a level's horde from the start: warm frames then allocate nothing.
    entries_.reserve(2048);
    links_.reserve(8192);
}

int BroadphaseGrid::CellOf(btScalar c) const {
    const btScalar cell = std::floor(c * inverse_);
    if (std::isnan(cell)) return 0;  // a box gone NaN still gets a cell; the cast would be undefined
    return static_cast<int>(std::clamp(cell, -kCellLimit, kCellLimit));
}

BroadphaseGrid::Range BroadphaseGrid::RangeOf(const btDbvtVolume& v) const {
    return {CellOf(v.Mins().x()), CellOf(v.Mins().z()), CellOf(v.Maxs().x()), CellOf(v.Maxs().z())};
}

int BroadphaseGrid::Bucket(int x, int z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return static_cast<int>((h ^ (h >> 13)) & (kBuckets - 1));
}

uint32_t BroadphaseGrid::NextStamp() {
    if (++stamp_ == 0) {  // wrapped: no entry may keep a stamp that a coming query could reuse
        for (Entry& e : entries_) e.seen = 0;
        stamp_ = 1;
    }
    return stamp_;
}

void BroadphaseGrid::AddLink(int entry, int bucket) {
    int l;
    if (freeLink_ >= 0) {
        l = freeLink_;
        freeLink_ = links_[l].next;
    } else {
        l = static_cast<int>(links_.size());
        links_.emplace_back();
    }
    Link& link = links_[l];
    link.entry = entry;
    link.bucket = bucket;
    link.prev = -1;
    link.next = heads_[bucket];
    if (link.next >= 0) links_[link.next].prev = l;
    heads_[bucket] = l;
    link.nextOfEntry = entries_[entry].firstLink;
    entries_[entry].firstLink = l;
}

void BroadphaseGrid::Unlink(int entry) {
    int l = entries_[entry].firstLink;
    while (l >= 0) {
        Link& link = links_[l];
        if (link.prev >= 0) links_[link.prev].next = link.next;
        else heads_[link.bucket] = link.next;
        if (link.next >= 0) links_[link.next].prev = link.prev;
        const int following = link.nextOfEntry;
        link.entry = -1;
        link.next = freeLink_;
        freeLink_ = l;
        l = following;
    }
    entries_[entry].firstLink = -1;
}

void BroadphaseGrid::List(int entry) {
    Entry& e = entries_[entry];
    const Range r = RangeOf(e.volume);
    const int64_t cells = int64_t(r.x1 - r.x0 + 1) * int64_t(r.z1 - r.z0 + 1);
    if (cells > kMaxCellsPerEntry) {
        e.x0 = e.z0 = 0;
        e.x1 = e.z1 = -1;
        AddLink(entry, kBuckets);
        return;
    }
    e.x0 = r.x0;
    e.z0 = r.z0;
    e.x1 = r.x1;
    e.z1 = r.z1;
    // Two cells of one box can share a bucket; listing it twice there is harmless (queries visit an entry once).
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) AddLink(entry, Bucket(x, z));
    }
}

int BroadphaseGrid::Add(const btDbvtVolume& volume, btBroadphaseProxy* proxy) {
    const int index = static_cast<int>(entries_.size());
    Entry& e = entries_.emplace_back();
    e.volume = volume;
    e.proxy = proxy;
    List(index);
    return index;
}

btBroadphaseProxy* BroadphaseGrid::Remove(int index) {
    Unlink(index);
    const int last = static_cast<int>(entries_.size()) - 1;
    btBroadphaseProxy* moved = nullptr;
    if (index != last) {
        entries_[index] = entries_[last];
        for (int l = entries_[index].firstLink; l >= 0; l = links_[l].nextOfEntry) links_[l].entry = index;
        moved = entries_[index].proxy;
    }
    entries_.pop_back();
    return moved;
}

void BroadphaseGrid::Update(int index, const btDbvtVolume& volume) {
    Entry& e = entries_[index];
    e.volume = volume;
    const Range r = RangeOf(volume);
    if (e.x1 >= e.x0 && r.x0 == e.x0 && r.z0 == e.z0 && r.x1 == e.x1 && r.z1 == e.z1) return;  // the same cells
    Unlink(index);
    List(index);
}

void BroadphaseGrid::SetCellSize(btScalar cellSize) {
    if (cellSize == cellSize_) return;
    cellSize_ = cellSize;
    inverse_ = btScalar(1) / cellSize;
    for (int i = 0; i < size(); ++i) {
        Unlink(i);
        List(i);
    }
}

bool BroadphaseGrid::Bounds(btDbvtVolume& out) const {
    if (entries_.empty()) return false;
    out = entries_[0].volume;
    for (const Entry& e : entries_) Merge(out, e.volume, out);
    return true;
}

}  // namespace engine::physics_detail
