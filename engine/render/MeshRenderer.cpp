#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("mesh", mesh);
}

RenderPart MeshRenderer::part(int) const { return {mesh, transform().localToWorldMatrix(), Colors::white}; }

}  // namespace engine
