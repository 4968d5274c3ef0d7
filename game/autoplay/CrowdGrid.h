#pragma once
// Points on the ground (x, z) binned into square cells as wide as the crowd radius, so that the neighbours of a
// point are looked for in the nine cells around it instead of among all points. Reused frame after frame: once
// warm it allocates nothing.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

class CrowdGrid {
public:
    // Bins `points` into cells of `radius` over the square of half-size `reach` around `centre`; points beyond
    // it fall into the edge cells. The points are read again by Neighbours, so they must stay as they are.
    void Build(const std::vector<engine::Vector3>& points, engine::Vector3 centre, float reach, float radius);
    // How many other points lie closer than the radius to points[i] (on x and z), counted up to `cap`.
    int Neighbours(size_t i, int cap) const;

private:
    int CellOf(float v, float origin) const;

    const std::vector<engine::Vector3>* points_ = nullptr;
    float radius_ = 1;
    float originX_ = 0, originZ_ = 0;
    int side_ = 1;
    std::vector<int> cellStart_;  // side * side + 1 offsets into order_
    std::vector<int> order_;      // point indices, cell by cell
    std::vector<int> cellOf_;     // each point's cell
    std::vector<int> fill_;       // scratch of Build
};
