#pragma once
// Lays out a city once, on the level's first frame: a grid of blocks, each a uniformly random pick among the
// block templates, as ordinary children of the city that go with the level.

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

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
};
