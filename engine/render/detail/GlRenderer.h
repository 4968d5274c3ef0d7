#pragma once
// The OpenGL half of the render system (internal): resources, the shadow, world and post passes, screenshots.
// Created by RenderSystem the first time a GL surface is there; lives as long as the render system.

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/GlSurface.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/InstanceBatches.h"

namespace engine {

class Camera;
class RenderSystem;
class WorldBase;
struct RenderStats;

class GlRenderer {
public:
    static std::unique_ptr<GlRenderer> Create(RenderSystem& system, WorldBase& world, GlSurface& surface,
                                              std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(RenderStats& stats);
    // Keeps a copy of the finished frame, then swaps.
    void Present();
    // Writes the last presented frame into a PNG file.
    bool WriteLastFrame(const std::string& path, std::string& error);
    bool hasLastFrame() const { return lastFrame_.framebuffer != 0; }
    void WaitForGpu() { glFinish(); }
    const std::string& rendererName() const { return rendererName_; }

private:
    GlRenderer(RenderSystem& system, WorldBase& world, GlSurface& surface);
    bool Init(std::string& error);

    struct ParticleInstance {
        Vector4 positionSize;
        Vector4 color;
    };
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct LitUniforms {
        GLint viewProj, lightDir, lightColor, ambient, shadowColor, shadowStrength, shadowMode, shadowBias, shadowMap,
            lightViewProj, shadowTexel, cameraPos, fogMode, fogParams, fogColor, unlit, hasTexture, texture;
    };

    GLuint TextureFor(const std::string& path);
    static unsigned TextureFor(void* self, const std::string& path);
    bool PrepareShadows(const Camera* focus);
    void UploadAndDraw(std::vector<detail::DrawBatch>& batches, bool shadowPass, RenderStats& stats);
    void DrawCamera(const Camera& camera, int index, RenderStats& stats);
    void DrawParticles(const Camera& camera, RenderStats& stats);
    void PostAndComposite(const Camera* last, RenderStats& stats);
    void DrawFullscreen();

    RenderSystem& system_;
    WorldBase& world_;
    GlSurface& surface_;
    std::string rendererName_;

    GLuint litProgram_ = 0, shadowProgram_ = 0, skyProgram_ = 0, particleProgram_ = 0, prefilterProgram_ = 0,
           blurProgram_ = 0, compositeProgram_ = 0;
    LitUniforms lit_{};
    std::array<MeshBuffers, static_cast<size_t>(PrimitiveMesh::Count)> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
    size_t particleCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint whiteTexture_ = 0;
    std::map<std::string, GLuint> textures_;

    gl::Target lastFrame_, worldTarget_, shadow_, bloomA_, bloomB_, bloomC_, bloomD_;
    bool shadowsOn_ = false;
    Matrix4 lightViewProj_{1};
    Vector2 shadowTexel_{0};

    detail::InstanceBatches batches_;  // the camera pass's, rebuilt per camera, and the shadows' (capacity kept)
    std::vector<ParticleInstance> particleStaging_[2];  // alpha, additive
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace engine
