/*
 * Generates the vertices, triangles and bounds of the built-in shapes and hands them out as shared
 * read-only data. The first GetPrimitiveMesh call builds every shape: Build picks a generator, the
 * generator feeds a Builder with outward normals and triangles in either winding, and Finish
 * settles the winding and the bounds. The enum's values index both the mesh array and the name
 * table, so their orders have to agree.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects one mesh. A generator adds vertices, uses the returned indices for its triangles and
// calls Finish once, last, since that moves the mesh out.
struct Builder {
    MeshData mesh;
    // Normals may come in at any length except zero. Indices are 16 bits wide, so a shape can have
    // at most 65536 vertices before they wrap.
    uint16_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        mesh.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint16_t>(mesh.vertices.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    void QuadIdx(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Generators only need to get the triangles right; the winding is made consistent here, from the normals,
    // so every shape winds the same way for back-face culling.
    MeshData Finish() {
        auto& v = mesh.vertices;
        auto& ix = mesh.indices;
        // Writing the test as i + 2 < size keeps an empty index list from underflowing the
        // unsigned arithmetic.
        for (size_t i = 0; i + 2 < ix.size(); i += 3) {
            const Vector3 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
            const Vector3 n = v[ix[i]].normal + v[ix[i + 1]].normal + v[ix[i + 2]].normal;
            // A triangle whose cross product points against its summed normals is flipped by
            // swapping two corners. On the box's +Z face u is -X and v is +Y, so i0, i1, i2 gives
            // -Z against a normal of +Z and becomes i0, i2, i1.
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(ix[i + 1], ix[i + 2]);
        }
        // Starting from the first vertex, not from zero, keeps the origin out of the bounds of a
        // mesh that does not contain it.
        mesh.bounds.min = mesh.bounds.max = v.empty() ? Vector3(0) : v[0].position;
        for (const auto& vert : v) {
            mesh.bounds.min = glm::min(mesh.bounds.min, vert.position);
            mesh.bounds.max = glm::max(mesh.bounds.max, vert.position);
        }
        return std::move(mesh);
    }
};

// Each face has four vertices of its own, 24 in all, because a corner shared between faces could
// carry only one normal and the edges would shade as if rounded.
MeshData BuildBox() {
    Builder b;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Texture axes as a viewer outside the face sees them: u to the right, v up (top and bottom: +X, +/-Z).
        Vector3 u, v;
        if (std::abs(n.y) > 0.5f) {
            u = {1, 0, 0};
            v = {0, 0, n.y > 0 ? 1.0f : -1.0f};
        } else {
            v = {0, 1, 0};
            u = glm::cross(n, v);
        }
        const Vector3 c = n * 0.5f;
        const uint16_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const uint16_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const uint16_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const uint16_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.QuadIdx(i0, i1, i2, i3);
    }
    return b.Finish();
}

// Rings of latitude between two poles; `cylinderHalf` stretches the equator into a capsule's straight part.
MeshData BuildRoundBody(float radius, float cylinderHalf, int segments, int rings) {
    Builder b;
    const int half = rings / 2;
    std::vector<std::vector<uint16_t>> rows;
    for (int r = 0; r <= rings; ++r) {
        // A capsule duplicates the equator row so its straight part gets its own vertices.
        const int passes = (cylinderHalf > 0 && r == half) ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const float lat = kPi * (static_cast<float>(r) / rings - 0.5f);  // -pi/2 .. pi/2
            float yOffset = lat < 0 ? -cylinderHalf : cylinderHalf;
            // The two equator rows have the same normals but sit at opposite ends of the straight
            // part, so the strip between them forms the cylinder wall.
            if (passes == 2) yOffset = pass == 0 ? -cylinderHalf : cylinderHalf;
            std::vector<uint16_t> row;
            // The loop runs to s == segments inclusive: the last vertex lies on the first but has
            // u = 1 instead of 0, so the texture does not run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                const float lon = 2 * kPi * static_cast<float>(s) / segments;
                const Vector3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
                const Vector3 p = n * radius + Vector3(0, yOffset, 0);
                row.push_back(b.Add(p, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}));
            }
            rows.push_back(std::move(row));
        }
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint16_t a = rows[r][s], c = rows[r + 1][s], d = rows[r + 1][s + 1], e = rows[r][s + 1];
            // In the first strip a and e are both at the lower pole, and in the last one c and d
            // are both at the upper pole. The triangle that would have no area is left out there,
            // so a pole strip has one triangle per segment.
            if (r != 0) b.Tri(a, e, d);
            if (r + 2 != rows.size()) b.Tri(a, d, c);
        }
    }
    return b.Finish();
}

// Adds a flat cap with its own vertices, since its normal differs from the side's. The angles
// follow the same formula as the sides, so the rims meet. Both caps of a cylinder are listed in
// the same order and Finish turns one of them.
void AddDisc(Builder& b, float y, float radius, Vector3 n, int segments) {
    const uint16_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<uint16_t> ring;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / segments;
        ring.push_back(b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, ring[s], ring[s + 1]);
}

MeshData BuildCylinder() {
    Builder b;
    const int segments = 24;
    // Neighbouring quads do not share vertices, but the normals at their common edge are equal, so
    // the side still shades smoothly.
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / segments, a1 = 2 * kPi * static_cast<float>(s + 1) / segments;
        const Vector3 n0(std::sin(a0), 0, std::cos(a0)), n1(std::sin(a1), 0, std::cos(a1));
        const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
        const uint16_t i0 = b.Add(n0 * 0.5f + Vector3(0, -1, 0), n0, {u0, 0});
        const uint16_t i1 = b.Add(n1 * 0.5f + Vector3(0, -1, 0), n1, {u1, 0});
        const uint16_t i2 = b.Add(n1 * 0.5f + Vector3(0, 1, 0), n1, {u1, 1});
        const uint16_t i3 = b.Add(n0 * 0.5f + Vector3(0, 1, 0), n0, {u0, 1});
        b.QuadIdx(i0, i1, i2, i3);
    }
    AddDisc(b, 1, 0.5f, {0, 1, 0}, segments);
    AddDisc(b, -1, 0.5f, {0, -1, 0}, segments);
    return b.Finish();
}

MeshData BuildCone() {
    Builder b;
    const int segments = 24;
    // The side normal leans up by the slope of the side (radius 0.5 over height 1).
    const float slope = 0.5f;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / segments, a1 = 2 * kPi * static_cast<float>(s + 1) / segments;
        const float am = 0.5f * (a0 + a1);
        const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1)), dm(std::sin(am), 0, std::cos(am));
        // The normal is perpendicular to the side: going from rim to tip is -0.5 outward and 1 up,
        // and (-0.5)(1) + (1)(0.5) = 0.
        const uint16_t i0 = b.Add(d0 * 0.5f + Vector3(0, -0.5f, 0), d0 + Vector3(0, slope, 0), {0, 0});
        const uint16_t i1 = b.Add(d1 * 0.5f + Vector3(0, -0.5f, 0), d1 + Vector3(0, slope, 0), {1, 0});
        // Each segment has its own tip vertex with the normal of its middle angle, because no
        // single normal at the tip fits all sides.
        const uint16_t tip = b.Add({0, 0.5f, 0}, dm + Vector3(0, slope, 0), {0.5f, 1});
        b.Tri(i0, i1, tip);
    }
    AddDisc(b, -0.5f, 0.5f, {0, -1, 0}, segments);
    return b.Finish();
}

// The axes should be unit length and size is the full edge, so the plane's 10 puts its corners at
// -5 and 5. The bounds have no thickness along the normal.
MeshData BuildFlat(Vector3 axisU, Vector3 axisV, Vector3 normal, float size) {
    Builder b;
    const Vector3 u = axisU * (size * 0.5f), v = axisV * (size * 0.5f);
    const uint16_t i0 = b.Add(-u - v, normal, {0, 0});
    const uint16_t i1 = b.Add(u - v, normal, {1, 0});
    const uint16_t i2 = b.Add(u + v, normal, {1, 1});
    const uint16_t i3 = b.Add(-u + v, normal, {0, 1});
    b.QuadIdx(i0, i1, i2, i3);
    return b.Finish();
}

MeshData Build(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Box: return BuildBox();
        case PrimitiveMesh::Sphere: return BuildRoundBody(0.5f, 0, 16, 10);
        case PrimitiveMesh::Cylinder: return BuildCylinder();
        case PrimitiveMesh::Capsule: return BuildRoundBody(0.5f, 0.5f, 16, 10);
        case PrimitiveMesh::Cone: return BuildCone();
        case PrimitiveMesh::Plane: return BuildFlat({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10);
        case PrimitiveMesh::Quad: return BuildFlat({1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
        case PrimitiveMesh::Count: break;
    }
    return BuildBox();
}

// Entries stand in enum order. A new enumerator without a name here would leave a null pointer,
// which ParsePrimitiveMesh would then compare with.
constexpr std::array<const char*, static_cast<size_t>(PrimitiveMesh::Count)> kNames{
    "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};

}  // namespace

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Arvo's method: the transformed box from the matrix columns, without visiting the corners.
    const Vector3 c = Vector3(m * Vector4(center(), 1));
    const Vector3 e = extents();
    // Each column is where one axis ends up, and its absolute value is how far that axis can
    // reach. A unit box turned 45 degrees about Y gets an x half-size of 0.707 * 0.5 + 0.707 * 0.5
    // = 0.707. The matrix has to be affine, as w is dropped.
    const Vector3 ext = glm::abs(Vector3(m[0])) * e.x + glm::abs(Vector3(m[1])) * e.y + glm::abs(Vector3(m[2])) * e.z;
    return {c - ext, c + ext};
}

const MeshData& GetPrimitiveMesh(PrimitiveMesh kind) {
    // A function-local static is initialised once even if threads race to the first call, and the
    // returned references stay valid until the process exits.
    static const std::array<MeshData, static_cast<size_t>(PrimitiveMesh::Count)> meshes = [] {
        std::array<MeshData, static_cast<size_t>(PrimitiveMesh::Count)> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = Build(static_cast<PrimitiveMesh>(i));
        return all;
    }();
    const size_t i = static_cast<size_t>(kind);
    return meshes[i < meshes.size() ? i : 0];
}

// The match is exact and case-sensitive; on failure `out` keeps its value.
bool ParsePrimitiveMesh(std::string_view name, PrimitiveMesh& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<PrimitiveMesh>(i);
            return true;
        }
    }
    return false;
}

const char* PrimitiveMeshName(PrimitiveMesh kind) {
    const size_t i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : "box";
}

}  // namespace engine
