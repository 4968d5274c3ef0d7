/*
 * Bins still renderers into hashed square cells and works out, cell by cell, which cameras see
 * them. Insert writes the cell and the place in it back into the renderer, and Remove relies on
 * both. A cell that gained or lost an entry is dirty, so the next Update tests its entries even if
 * the cell's own standing is unchanged. The slot table only maps keys to cell indices, which stay
 * fixed while a cell is in use.
 */
#include "engine/render/detail/CullGrid.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine::detail {

namespace {

// The table uses only the low bits of the hash, while a key holds its x cell in the upper half.
// Without mixing, cells in a row along x would all start at the same slot.
uint64_t Hash(int64_t key) {
    uint64_t x = static_cast<uint64_t>(key) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

int64_t CullGrid::KeyOf(const Bounds& box) {
    const Vector3 c = box.center();
    // Rounds down rather than towards zero: x = -1 falls in cell -1, where a plain cast would put
    // it in cell 0 and make that cell twice as wide.
    const auto ix = static_cast<int64_t>(std::floor(c.x / kCellSize));
    const auto iz = static_cast<int64_t>(std::floor(c.z / kCellSize));
    // The mask stops a negative iz from spreading its sign over ix: ix = 2, iz = -1 gives
    // 0x2FFFFFFFF.
    return (ix << 32) ^ (iz & 0xFFFFFFFF);
}

CullGrid::Standing CullGrid::Classify(const Frustum& f, const Bounds& b) {
    // The same test as Frustum::Intersects for "outside", with a margin either side so that a box this calls
    // outside or inside is that for every box within it, whatever the rounding.
    const Vector3 c = b.center(), e = b.extents();
    bool inside = true;
    for (const Vector4& p : f.planes) {
        const Vector3 n(p);
        // Half the box's length along the plane's normal: its points lie at distances from d - r
        // to d + r.
        const float r = glm::dot(e, glm::abs(n));
        const float d = glm::dot(n, c) + p.w;
        const float margin = 1e-3f * (1 + std::abs(d) + r);
        if (d < -r - margin) return Standing::Outside;
        if (d < r + margin) inside = false;
    }
    return inside ? Standing::Inside : Standing::Crossing;
}

int CullGrid::FindCell(int64_t key) const {
    if (slots_.empty()) return -1;
    // The table's size is 64 doubled some number of times, so the mask acts as a modulo. The
    // search ends because TakeCell keeps at least half the slots empty.
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const int s = slots_[i];
        if (s == 0) return -1;
        if (cells_[static_cast<size_t>(s - 1)].key == key) return s - 1;
    }
}

void CullGrid::Grow() {
    std::vector<int> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    // A cell's home slot depends on the table's size, so each is placed anew; the cells themselves
    // do not move.
    for (int s : old) {
        if (s == 0) continue;
        size_t i = Hash(cells_[static_cast<size_t>(s - 1)].key) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

int CullGrid::TakeCell(int64_t key) {
    // Grows before more than half the slots are taken: with 64 slots, the 33rd cell makes 66 > 64
    // and the table becomes 128.
    if ((usedCells_.size() + 1) * 2 > slots_.size()) Grow();
    int cell;
    if (!freeCells_.empty()) {
        cell = freeCells_.back();
        freeCells_.pop_back();
    } else {
        cell = static_cast<int>(cells_.size());
        cells_.emplace_back();
    }
    Cell& c = cells_[static_cast<size_t>(cell)];
    c.key = key;
    c.used = true;
    c.dirty = true;
    c.boxStale = false;
    c.inside = c.crossing = 0;
    c.entries.clear();
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(key) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = cell + 1;
    usedCells_.push_back(cell);
    return cell;
}

void CullGrid::FreeCell(int cell) {
    Cell& c = cells_[static_cast<size_t>(cell)];
    c.used = false;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(c.key) & mask;
    while (slots_[i] != cell + 1) i = (i + 1) & mask;
    // With the hole at slot 3, an entry in slot 5 whose home is 4 stays, as its search starts past
    // the hole. One whose home is 3 moves into the hole, which then passes to slot 5.
    for (size_t j = (i + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
        const size_t home = Hash(cells_[static_cast<size_t>(slots_[j] - 1)].key) & mask;
        // Move j into the hole at i when its home does not lie cyclically in (i, j].
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = 0;
    for (size_t k = 0; k < usedCells_.size(); ++k) {
        if (usedCells_[k] == cell) {
            usedCells_[k] = usedCells_.back();
            usedCells_.pop_back();
            break;
        }
    }
    freeCells_.push_back(cell);
}

void CullGrid::Insert(Renderer& r, const Bounds& box) {
    const int64_t key = KeyOf(box);
    int cell = FindCell(key);
    if (cell < 0) cell = TakeCell(key);
    Cell& c = cells_[static_cast<size_t>(cell)];
    // A reused cell still holds the box of its last use, so the first entry replaces it.
    if (c.entries.empty()) {
        c.box = box;
    } else {
        c.box.Encapsulate(box);
    }
    c.dirty = true;
    r.cullCell_ = cell;
    r.cullIndex_ = static_cast<int>(c.entries.size());
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(r.gameObject().layer) & 31u);
    c.entries.push_back({box, &r, layerBit, r.cameraMask_});
    if (r.cameraMask_ != 0) ++visible_;
    ++size_;
}

void CullGrid::Remove(Renderer& r) {
    if (r.cullCell_ < 0) return;
    Cell& c = cells_[static_cast<size_t>(r.cullCell_)];
    const size_t i = static_cast<size_t>(r.cullIndex_);
    if (c.entries[i].seen != 0) --visible_;
    c.entries[i] = c.entries.back();
    c.entries[i].renderer->cullIndex_ = static_cast<int>(i);
    c.entries.pop_back();
    const int cell = r.cullCell_;
    // Reset only after the swap: if `r` was the last entry, the swap has just written an index
    // back into it.
    r.cullCell_ = -1;
    r.cullIndex_ = -1;
    --size_;
    if (c.entries.empty()) {
        FreeCell(cell);
    } else {
        c.boxStale = true;
        c.dirty = true;
    }
}

void CullGrid::Update(const CullView& view, std::vector<Renderer*>& flipped) {
    for (const int index : usedCells_) {
        Cell& c = cells_[static_cast<size_t>(index)];
        if (c.boxStale) {
            // Remove frees a cell as soon as it empties, so a used cell has a first entry.
            c.box = c.entries.front().box;
            for (const Entry& e : c.entries) c.box.Encapsulate(e.box);
            c.boxStale = false;
        }
        uint32_t inside = 0, crossing = 0;
        for (int k = 0; k < view.count; ++k) {
            const Standing s = Classify(view.frustums[k], c.box);
            if (s == Standing::Inside) inside |= 1u << k;
            if (s == Standing::Crossing) crossing |= 1u << k;
        }
        // Wholly in or out of every frustum as before: nothing in the cell can have changed.
        if (!c.dirty && !view.changed && crossing == 0 && c.crossing == 0 && inside == c.inside) continue;
        c.dirty = false;
        c.inside = inside;
        c.crossing = crossing;
        for (Entry& e : c.entries) {
            uint32_t seen = 0;
            const uint32_t cams = view.camerasOfLayer[__builtin_ctz(e.layerBit)];
            for (int k = 0; k < view.count; ++k) {
                const uint32_t bit = 1u << k;
                if (!(cams & bit)) continue;
                if ((inside & bit) || ((crossing & bit) && view.frustums[k].Intersects(e.box))) seen |= bit;
            }
            if (seen == e.seen) continue;
            // Only a change between no camera and some camera is reported: going from camera 0
            // alone to camera 1 alone changes the mask from 1 to 2 but flips nothing.
            if ((seen != 0) != (e.seen != 0)) {
                visible_ += seen != 0 ? 1 : -1;
                flipped.push_back(e.renderer);
            }
            e.seen = seen;
            e.renderer->cameraMask_ = seen;
        }
    }
}

}  // namespace engine::detail
