#pragma once
// Lays out a city once, on the level's first frame: a grid of blocks, each a uniformly random pick among the
// block templates, as ordinary children of the city that go with the level. A reserved cell gets no block: the
// level puts something of its own there (the lake's block, placed in the scene and carried like the others), so
// the carried city never lays a block over it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CityC : public engine::Component {
    ENGINE_COMPONENT(CityC)
public:
    std::vector<engine::Ref<engine::SceneObject>> prefs;  // the block templates
    engine::Vector3 steps{0};                             // grid spacing; only x and z are used
    engine::Vector2Int sizeX{0};                          // columns from x (inclusive) to y (exclusive)
    engine::Vector2Int sizeZ{0};                          // rows from x (inclusive) to y (exclusive)
    engine::Vector3 offset{0};                            // added to every block's local position
    std::vector<engine::Vector2Int> reservedCells;        // (column, row) cells left empty; none by default

    // Whether the city lays no block at (column, row).
    bool IsReserved(int column, int row) const;

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
};
