#pragma once
// Internal to the render module: the renderers that stand still (the city), binned by the centre of their world
// box into square cells on the ground plane, with each cell's box the union of its renderers' boxes. Each
// visibility step tests a cell's box against the frustums first: a cell wholly inside or wholly outside every
// frustum, as it was in the previous step, costs nothing more; only cells the frustums cross, or whose standing
// changed, test their renderers one by one (the boxes kept in the cell, side by side). The outcome is the same as
// testing every renderer: a box inside a cell's box is outside a plane the cell is outside of, and inside a plane
// the cell is inside of (with a margin that keeps float rounding away from the boundary).
//
// Cells are found through an open-addressing table and reused with their capacity, so a warm grid inserts and
// removes renderers without allocating.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"

namespace engine {
class Renderer;
}

namespace engine::detail {

struct CullView {
    const Frustum* frustums = nullptr;
    int count = 0;
    const uint32_t* camerasOfLayer = nullptr;  // [32]: bit c set when camera c's culling mask has the layer
    bool changed = false;                      // cameras, their order or their masks differ from the last step
};

class CullGrid {
public:
    static constexpr float kCellSize = 16;

    // Adds `r` with its world box; its camera bits (cameraMask_) are those of the current step. The renderer's
    // transform and layer must not change while it is here (remove it first).
    void Insert(Renderer& r, const Bounds& box);
    void Remove(Renderer& r);

    // Brings every renderer's camera bits (cameraMask_) up to date for `view`, and appends those that became
    // seen or unseen to `flipped`.
    void Update(const CullView& view, std::vector<Renderer*>& flipped);

    int visibleCount() const { return visible_; }
    int size() const { return size_; }

private:
    struct Entry {
        Bounds box;
        Renderer* renderer = nullptr;
        uint32_t layerBit = 0;
        uint32_t seen = 0;
    };
    struct Cell {
        int64_t key = 0;
        bool used = false;
        bool dirty = true;      // renderers came or went since the last step
        bool boxStale = false;  // one went: the box may be shrunk
        uint32_t inside = 0;    // cameras that held the whole box in the last step
        uint32_t crossing = 0;  // cameras whose frustum crossed it
        Bounds box;
        std::vector<Entry> entries;
    };
    enum class Standing { Outside, Inside, Crossing };
    static Standing Classify(const Frustum& f, const Bounds& b);
    static int64_t KeyOf(const Bounds& box);
    int FindCell(int64_t key) const;  // -1 when absent
    int TakeCell(int64_t key);
    void FreeCell(int cell);
    void Grow();

    std::vector<Cell> cells_;
    std::vector<int> freeCells_;
    std::vector<int> usedCells_;  // cells holding renderers, for the step
    // Open addressing, linear probing; a slot holds a cell index + 1 (0: empty).
    std::vector<int> slots_;
    int size_ = 0;
    int visible_ = 0;
};

}  // namespace engine::detail
