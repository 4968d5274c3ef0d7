/*
 * Collects triangles in drawing order and groups neighbours with the same texture into batches.
 * Returning to an earlier texture starts a new batch, which preserves the order of overlapping
 * shapes.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t PackColor(Color c) {
    const auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // (1, 0.5, 0, 1) packs to 0xFF0080FF, as 127.5 rounds to 128.
    return channel(c.x) | (channel(c.y) << 8) | (channel(c.z) << 16) | (channel(c.w) << 24);
}

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    current_ = {};
}

void UiMesh::SetTexture(UiTexture texture) { current_ = texture; }

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Batches start here and not in SetTexture, so a texture set without triangles leaves no empty
    // batch.
    if (batches_.empty() || !(batches_.back().texture == current_)) {
        batches_.push_back({current_, static_cast<int>(vertices_.size()), 0});
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().count += 3;
}

void UiMesh::AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

float UiMesh::Area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const Vector2 u = vertices_[i + 1].position - vertices_[i].position;
        const Vector2 v = vertices_[i + 2].position - vertices_[i].position;
        sum += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return sum;
}

}  // namespace engine
