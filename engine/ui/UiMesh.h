#pragma once
// The interface's vertex stream: screen-pixel triangles with texture coordinates and colours, split into batches
// that share a texture. One mesh is rebuilt every drawn frame into storage that keeps its capacity.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Which texture a batch samples: plain white, a sprite of the sprite library, or a page of the glyph atlas.
struct UiTexture {
    enum class Kind : uint8_t { White, Sprite, Glyphs };
    Kind kind = Kind::White;
    int index = 0;
    bool operator==(const UiTexture&) const = default;
};

struct UiVertex {
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 uv;        // texture coordinates, v = 0 at the top row of the image
    uint32_t color;    // RGBA8, red in the lowest byte
};

struct UiBatch {
    UiTexture texture;
    int first = 0;  // first vertex
    int count = 0;  // vertices (a multiple of 3)
};

// RGBA floats to the packed vertex colour (clamped).
uint32_t PackColor(Color c);

class UiMesh {
public:
    void Clear();
    // Following triangles sample `texture` (a new batch starts when it differs from the current one).
    void SetTexture(UiTexture texture);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Corners in order around the quad.
    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    // Sum of the triangles' areas in square screen pixels (tests and tools).
    float Area() const;

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    UiTexture current_;
};

}  // namespace engine
