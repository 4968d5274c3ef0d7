// The autoplay driver's crowd grid counts the same neighbours as comparing every pair.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "autoplay/CrowdGrid.h"

namespace {

int BruteNeighbours(const std::vector<engine::Vector3>& points, size_t i, float radius) {
    int n = 0;
    for (size_t j = 0; j < points.size(); ++j) {
        const engine::Vector3& o = points[j];
        const engine::Vector3& e = points[i];
        if (j != i && glm::length(engine::Vector2(o.x - e.x, o.z - e.z)) < radius) ++n;
    }
    return n;
}

TEST(CrowdGridTest, CountsWhatEveryPairWouldCount) {
    struct Case {
        const char* what;
        int points;
        float spread;  // half-size of the square the points are scattered over, around the centre
    };
    const Case cases[] = {
        {"none", 0, 14},
        {"one alone", 1, 14},
        {"a sparse field", 20, 14},
        {"a dense crowd", 200, 4},
        {"points beyond the covered square fall into its edge cells", 60, 30},
    };
    const engine::Vector3 centre{3.25f, 0, -7.5f};
    std::mt19937 random(7);
    CrowdGrid grid;
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> at(-c.spread, c.spread);
        std::vector<engine::Vector3> points;
        for (int i = 0; i < c.points; ++i) points.push_back(centre + engine::Vector3(at(random), at(random), at(random)));
        grid.Build(points, centre, 14, 3.5f);
        for (size_t i = 0; i < points.size(); ++i) {
            const int expected = BruteNeighbours(points, i, 3.5f);
            ASSERT_EQ(grid.Neighbours(i, 1000), expected) << c.what << ", point " << i;
            ASSERT_EQ(grid.Neighbours(i, 2), std::min(expected, 2)) << c.what << ": the count stops at the cap";
        }
    }
}

TEST(CrowdGridTest, TheRadiusItselfIsNotNear) {
    // On a cell border and exactly a radius apart: not neighbours; a hair closer: neighbours.
    const std::vector<engine::Vector3> points = {{0, 0, 0}, {3.5f, 0, 0}, {0, 0, 3.4999f}, {-3.5f, 5, 0}};
    CrowdGrid grid;
    grid.Build(points, {0, 0, 0}, 14, 3.5f);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(grid.Neighbours(i, 10), BruteNeighbours(points, i, 3.5f));
    EXPECT_EQ(grid.Neighbours(0, 10), 1) << "only the point a hair inside the radius";
}

}  // namespace
