#include "session/CityC.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"

ENGINE_REGISTER_COMPONENT(CityC)

void CityC::Describe(engine::Fields& f) {
    // At most 200 × 200 blocks (the shipped cities have ten by ten).
    f("prefs", prefs)("steps", steps)("sizeX", sizeX).Range(-100, 100)("sizeZ", sizeZ).Range(-100, 100)("offset", offset);
    f("reservedCells", reservedCells);
}

void CityC::Start() {
    // An empty list has nothing to pick from: no city rather than an out-of-range pick.
    if (prefs.empty()) return;
    const int count = static_cast<int>(prefs.size());
    for (int i = sizeX.x; i < sizeX.y; ++i) {
        for (int j = sizeZ.x; j < sizeZ.y; ++j) {
            // Drawn for a reserved cell too, so that reserving one leaves the picks of all the others as they were.
            const engine::SceneObject* block = prefs[static_cast<size_t>(engine::Random::Range(0, count))].Get();
            if (!block || IsReserved(i, j)) continue;
            engine::SceneObject* copy = world().Instantiate(*block, &transform());
            copy->transform.SetLocalPosition(
                {steps.x * static_cast<float>(i) + offset.x, offset.y, steps.z * static_cast<float>(j) + offset.z});
        }
    }
}

bool CityC::IsReserved(int column, int row) const {
    for (const engine::Vector2Int& cell : reservedCells) {
        if (cell.x == column && cell.y == row) return true;
    }
    return false;
}
