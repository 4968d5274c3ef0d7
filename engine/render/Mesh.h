#pragma once
// Meshes built from primitives, in the engine's units (a box is 1 x 1 x 1, centred on its origin).
//
// Primitive shapes, all centred on the object's origin unless noted:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   cylinder  radius 0.5, height 2 (y from -1 to 1)
//   capsule   radius 0.5, height 2 including the caps
//   cone      base radius 0.5 at y = -0.5, tip at y = 0.5
//   plane     10 x 10 on the XZ plane, facing +Y
//   quad      1 x 1 on the XY plane, facing -Z (towards a camera that looks along +Z)
// Triangles wind counter-clockwise around their outward normal in the engine's own coordinates.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveMesh : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Count };

// Axis-aligned box in some space.
struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const Bounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    // The box of this box's eight corners after `m`.
    Bounds Transformed(const Matrix4& m) const;
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Vertices and triangle indices of one mesh, kept on the CPU.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Bounds bounds;
};

// The shared CPU data of a primitive; built once per process.
const MeshData& GetPrimitiveMesh(PrimitiveMesh kind);
// "box", "sphere", ... to the primitive; false for an unknown name.
bool ParsePrimitiveMesh(std::string_view name, PrimitiveMesh& out);
// The lower-case name of a primitive.
const char* PrimitiveMeshName(PrimitiveMesh kind);

}  // namespace engine
