#include "autoplay/CrowdGrid.h"

#include <algorithm>
#include <cmath>

int CrowdGrid::CellOf(float v, float origin) const {
    const int c = static_cast<int>(std::floor((v - origin) / radius_));
    return std::clamp(c, 0, side_ - 1);
}

void CrowdGrid::Build(const std::vector<engine::Vector3>& points, engine::Vector3 centre, float reach, float radius) {
    points_ = &points;
    radius_ = radius;
    side_ = std::max(1, static_cast<int>(std::ceil(2 * reach / radius)));
    originX_ = centre.x - reach;
    originZ_ = centre.z - reach;
    const size_t cells = static_cast<size_t>(side_) * static_cast<size_t>(side_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const int cell = CellOf(points[i].z, originZ_) * side_ + CellOf(points[i].x, originX_);
        cellOf_[i] = cell;
        ++cellStart_[static_cast<size_t>(cell) + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    order_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) order_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[i])]++)] = static_cast<int>(i);
}

int CrowdGrid::Neighbours(size_t i, int cap) const {
    const std::vector<engine::Vector3>& points = *points_;
    const engine::Vector3& e = points[i];
    const int cx = cellOf_[i] % side_, cz = cellOf_[i] / side_;
    int count = 0;
    for (int z = std::max(0, cz - 1); z <= std::min(side_ - 1, cz + 1); ++z) {
        for (int x = std::max(0, cx - 1); x <= std::min(side_ - 1, cx + 1); ++x) {
            const size_t cell = static_cast<size_t>(z * side_ + x);
            for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const size_t j = static_cast<size_t>(order_[static_cast<size_t>(k)]);
                if (j == i) continue;
                const engine::Vector3& o = points[j];
                if (glm::length(engine::Vector2(o.x - e.x, o.z - e.z)) < radius_ && ++count >= cap) return count;
            }
        }
    }
    return count;
}
