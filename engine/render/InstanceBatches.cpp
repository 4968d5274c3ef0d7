#include "engine/render/InstanceBatches.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::detail {

DrawBatch& InstanceBatches::Find(std::vector<DrawBatch>& list, PrimitiveMesh mesh, unsigned texture, bool unlit,
                                 MaterialRenderMode mode) {
    for (DrawBatch& b : list) {
        if (b.mesh == mesh && b.texture == texture && b.unlit == unlit && b.mode == mode) return b;
    }
    DrawBatch b;
    b.mesh = mesh;
    b.texture = texture;
    b.unlit = unlit;
    b.mode = mode;
    list.push_back(std::move(b));
    return list.back();
}

void InstanceBatches::GatherCamera(const std::vector<Renderer*>& renderers, int cameraIndex,
                                   const Material& fallback, TextureLookup textureFor, void* context) {
    for (DrawBatch& b : camera) b.items.clear();
    const uint32_t bit = 1u << cameraIndex;
    for (Renderer* r : renderers) {
        if (!(r->cameraMask_ & bit)) continue;
        const Material* m = r->sharedMaterial();
        if (!m) m = &fallback;
        if (m->shader == MaterialShader::SkyGradient) continue;
        const unsigned texture = m->texture.empty() ? 0 : textureFor(context, m->texture);
        const bool unlit = m->shader == MaterialShader::Unlit;
        const Vector4 params(std::clamp(m->smoothness, 0.0f, 1.0f), r->receiveShadows ? 1.0f : 0.0f, 0, 0);
        DrawBatch* last = nullptr;
        const int n = r->partCount();
        for (int i = 0; i < n; ++i) {
            const RenderPart part = r->part(i);
            if (!last || last->mesh != part.mesh) last = &Find(camera, part.mesh, texture, unlit, m->renderMode);
            last->items.push_back({part.localToWorld, m->color * part.tint, m->emission, params});
        }
    }
}

void InstanceBatches::GatherShadows(const std::vector<Renderer*>& renderers, const Frustum& light) {
    for (DrawBatch& b : shadows) b.items.clear();
    for (Renderer* r : renderers) {
        if (!r->castShadows) continue;
        const Material* m = r->sharedMaterial();
        if (m && (m->transparent() || m->shader != MaterialShader::Lit)) continue;
        if (!light.Intersects(r->worldBounds())) continue;
        DrawBatch* last = nullptr;
        const int n = r->partCount();
        for (int i = 0; i < n; ++i) {
            const RenderPart part = r->part(i);
            if (!last || last->mesh != part.mesh) {
                last = &Find(shadows, part.mesh, 0, false, MaterialRenderMode::Opaque);
            }
            last->items.push_back({part.localToWorld, Vector4(0), Vector4(0), Vector4(0)});
        }
    }
}

size_t InstanceBatches::LayOut(std::vector<DrawBatch>& batches) {
    size_t total = 0;
    for (DrawBatch& b : batches) {
        b.offset = total;
        total += b.items.size();
    }
    return total;
}

}  // namespace engine::detail
