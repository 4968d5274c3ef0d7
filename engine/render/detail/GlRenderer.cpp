#include "engine/render/detail/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRendererData.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GlShaders.h"

// ---- [SECTION] set-up ----
// ---- [SECTION] gathering instances ----
// ---- [SECTION] shadows ----
// ---- [SECTION] cameras ----
// ---- [SECTION] post-processing and composite ----
// ---- [SECTION] present and screenshots ----

namespace engine {

namespace {
// GL gives -1 for a name the program does not use and ignores values set at -1, so callers need
// not check.
GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
void SetVec3(GLint loc, Vector3 v) { glUniform3f(loc, v.x, v.y, v.z); }
}  // namespace

// ---- [SECTION] set-up ----

GlRenderer::GlRenderer(RenderSystem& system, WorldBase& world, GlSurface& surface)
    : system_(system), world_(world), surface_(surface) {}

// Returns nullptr with the reason in `error` when Init fails; the half-built renderer is then
// destroyed, which frees what Init had made. The context has to be current before Init makes its
// first GL call.
std::unique_ptr<GlRenderer> GlRenderer::Create(RenderSystem& system, WorldBase& world, GlSurface& surface,
                                               std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(system, world, surface));
    surface.MakeCurrent();
    if (!r->Init(error)) return nullptr;
    return r;
}

GlRenderer::~GlRenderer() {
    // A closed window took its context and every GL object with it.
    if (!GlSurface::IsLive(&surface_)) return;
    surface_.MakeCurrent();
    for (GLuint p : {litProgram_, shadowProgram_, skyProgram_, particleProgram_, prefilterProgram_, blurProgram_,
                     compositeProgram_}) {
        if (p) glDeleteProgram(p);
    }
    for (MeshBuffers& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &whiteTexture_);
    // TextureFor also stores 0 for files that did not load; GL skips that name when deleting.
    for (auto& [path, t] : textures_) glDeleteTextures(1, &t);
    for (gl::Target* t : {&lastFrame_, &worldTarget_, &shadow_, &bloomA_, &bloomB_, &bloomC_, &bloomD_}) t->Release();
}

bool GlRenderer::Init(std::string& error) {
    // GL answers null here when no context is current, so this comes before anything that needs
    // one.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) {
        error = "no current OpenGL context";
        return false;
    }
    rendererName_ = renderer;
    // Runs in step with gl::kPrograms: entry i there is built into output i here, so the two lists
    // must keep the same order and length.
    GLuint* outputs[7] = {&litProgram_,      &shadowProgram_, &skyProgram_,     &particleProgram_,
                          &prefilterProgram_, &blurProgram_,   &compositeProgram_};
    for (size_t i = 0; i < 7; ++i) {
        *outputs[i] = gl::BuildProgram(gl::kPrograms[i].vertex, gl::kPrograms[i].fragment, error);
        if (!*outputs[i]) {
            error = std::string(gl::kPrograms[i].name) + " program: " + error;
            return false;
        }
    }
    const GLuint p = litProgram_;
    // Filled by position, so the names must stay in the order in which the struct declares its
    // fields.
    lit_ = {Uniform(p, "uViewProj"),      Uniform(p, "uLightDir"),      Uniform(p, "uLightColor"),
            Uniform(p, "uAmbient"),       Uniform(p, "uShadowColor"),   Uniform(p, "uShadowStrength"),
            Uniform(p, "uShadowMode"),    Uniform(p, "uShadowBias"),    Uniform(p, "uShadowMap"),
            Uniform(p, "uLightViewProj"), Uniform(p, "uShadowTexel"),   Uniform(p, "uCameraPos"),
            Uniform(p, "uFogMode"),       Uniform(p, "uFogParams"),     Uniform(p, "uFogColor"),
            Uniform(p, "uUnlit"),         Uniform(p, "uHasTexture"),    Uniform(p, "uTexture")};

    glGenBuffers(1, &instanceBuffer_);
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const MeshData& data = GetPrimitiveMesh(static_cast<PrimitiveMesh>(i));
        MeshBuffers& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        // The vertex array records the attribute set-up and the index buffer bound while it is
        // bound. A draw then needs only this array and the pointers of the instance attributes.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        // The indices are 16 bits wide, which GL_UNSIGNED_SHORT in the draw call has to match.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // These attributes advance once per instance, not per vertex: 3 to 6 are the columns of
        // the model matrix, 7 the colour, 8 the emission, 9 the parameters. Their pointers are
        // left to UploadAndDraw, because each batch starts at its own offset.
        for (GLuint loc = 3; loc <= 9; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
    }

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // A unit quad around the origin in triangle-strip order: bottom left, bottom right, top left,
    // top right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleBuffer_);
    // One value per particle: attribute 1 is the position with the size in w, attribute 2 the
    // colour. DrawParticles sets the pointers for each blend group.
    for (GLuint loc = 1; loc <= 2; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    // Holds no attributes. A core context refuses to draw without a vertex array, so
    // DrawFullscreen binds this one.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. This texture has one level only, so without a
    // plain filter it would count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL keeps an error until it is read, so one check here covers the calls above.
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(glError) + " while creating resources";
        return false;
    }
    Log::Info("Render: drawing with " + rendererName_);
    return true;
}

GLuint GlRenderer::TextureFor(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::string error;
    // Paths are below the assets folder; absolute ones (tools, tests) are taken as they are.
    const std::string file = !path.empty() && path[0] == '/' ? path : world_.options().assetsDir + "/" + path;
    GLuint t = gl::LoadTexture(file, error);
    // A missing texture is reported once and drawn plain from then on.
    if (!t) Log::Warning("Render: texture not loaded: " + error);
    textures_.emplace(path, t);
    return t;
}

// ---- [SECTION] gathering instances ----

unsigned GlRenderer::TextureFor(void* self, const std::string& path) {
    return static_cast<GlRenderer*>(self)->TextureFor(path);
}

void GlRenderer::UploadAndDraw(std::vector<detail::DrawBatch>& batches, bool shadowPass, RenderStats& stats) {
    using Instance = detail::DrawInstance;
    const size_t count = detail::InstanceBatches::LayOut(batches);
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = count * sizeof(Instance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Orphan the old storage so the driver need not wait for the previous pass to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    // Each batch straight from its own list: no copy into one staging list first.
    for (const detail::DrawBatch& b : batches) {
        if (b.items.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b.offset * sizeof(Instance)),
                        static_cast<GLsizeiptr>(b.items.size() * sizeof(Instance)), b.items.data());
    }

    for (int pass = 0; pass < (shadowPass ? 1 : 2); ++pass) {
        // Opaque first, then blended surfaces without depth writes.
        const bool blended = pass == 1;
        if (!shadowPass) {
            if (blended) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        for (const detail::DrawBatch& b : batches) {
            if (b.items.empty()) continue;
            if (!shadowPass && (b.mode != MaterialRenderMode::Opaque) != blended) continue;
            const MeshBuffers& m = meshes_[static_cast<size_t>(b.mesh)];
            glBindVertexArray(m.vao);
            const size_t base = b.offset * sizeof(Instance);
            for (GLuint col = 0; col < 4; ++col) {
                glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + offsetof(Instance, model) + col * sizeof(Vector4)));
            }
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, color)));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, emission)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, params)));
            if (!shadowPass) {
                glUniform1i(lit_.unlit, b.unlit ? 1 : 0);
                glUniform1i(lit_.hasTexture, b.texture ? 1 : 0);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : whiteTexture_);
                if (blended) {
                    glBlendFunc(GL_SRC_ALPHA, b.mode == MaterialRenderMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                }
            }
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(b.items.size()));
            ++stats.drawCalls;
            if (shadowPass) {
                stats.shadowInstances += static_cast<int>(b.items.size());
            } else {
                stats.instances += static_cast<int>(b.items.size());
            }
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---- [SECTION] shadows ----

bool GlRenderer::PrepareShadows(const Camera* focus) {
    const Light* sun = system_.sun();
    // On false, Render skips the shadow pass and DrawCamera sends shadow mode 0. On true there is
    // a sun, which DrawCamera relies on when it reads the shadow type.
    if (!sun || sun->shadows == LightShadows::None || !focus) return false;
    const RenderPipelineAsset* asset = system_.pipelineAsset();
    // Without a pipeline asset, shadows reach 60 units and use a 2048 map. An asset's values are
    // held in range: a resolution of 8192 becomes 4096.
    const float distance = std::max(asset ? asset->shadowDistance : 60.0f, 1.0f);
    const int resolution = std::clamp(asset ? asset->shadowResolution : 2048, 256, 4096);
    if (!shadow_.Resize(resolution, resolution, false, true, true)) return false;

    // A sphere around the part of the camera's view that shadows cover; its size only changes in steps, so the
    // shadow map's texels stay put while the camera moves.
    const float nearD = focus->nearClipPlane, farD = std::min(distance, focus->farClipPlane);
    // The eight corners of the covered part of the view. With a shadow distance of 60 and a far
    // plane at 1000 only the first 60 units are enclosed, which keeps the map's texels small.
    Vector3 corners[8];
    int k = 0;
    for (float d : {nearD, farD}) {
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) corners[k++] = focus->ViewportToWorldPoint({x, y, d});
        }
    }
    Vector3 centre(0);
    for (const Vector3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounds up to an even number: 41.3 becomes 42 and stays there until the measured radius
    // passes 42 or drops to 40.
    radius = std::ceil(radius * 0.5f) * 2.0f;

    const Vector3 dir = SafeNormalize(sun->direction());
    // The up vector must not run along the light's direction, so a sun shining almost straight up
    // or down uses kForward instead.
    const Quaternion rot = LookRotation(dir, std::abs(dir.y) > 0.99f ? kForward : kUp);
    const float back = radius + 60.0f;  // casters up to this far towards the light still cast
    // A view that only rotates (about the world origin), so that the texel grid is fixed in the world; the box
    // around the centre is snapped to whole texels and edges do not crawl as the camera moves.
    const Matrix4 view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(glm::mat4_cast(rot));
    const float texel = 2.0f * radius / static_cast<float>(resolution);
    const Vector4 lc = view * Vector4(centre, 1);
    // With a radius of 42 and a resolution of 2048 a texel is 84 / 2048, about 0.041 units. The
    // box moves only in whole steps of that size.
    const float sx = std::floor(lc.x / texel) * texel, sy = std::floor(lc.y / texel) * texel;
    // The view looks along -z, so the depth limits are negated z values. With lc.z = -10, radius
    // 42 and back 102 they are -92 and 52: far towards the light for casters, and just the radius
    // beyond the centre.
    lightViewProj_ = glm::ortho(sx - radius, sx + radius, sy - radius, sy + radius, -(lc.z + back), -lc.z + radius) * view;
    shadowTexel_ = Vector2(1.0f / static_cast<float>(resolution));
    return true;
}

// ---- [SECTION] cameras ----

void GlRenderer::DrawCamera(const Camera& cam, int index, RenderStats& stats) {
    const RenderSettings& s = system_.settings;
    const int W = worldTarget_.width, H = worldTarget_.height;
    const int x = static_cast<int>(std::lround(cam.rect.x * W)), y = static_cast<int>(std::lround(cam.rect.y * H));
    const int w = std::max(1, static_cast<int>(std::lround(cam.rect.z * W)));
    const int h = std::max(1, static_cast<int>(std::lround(cam.rect.w * H)));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);

    const Matrix4 viewProj = cam.viewProjectionMatrix();
    const Vector3 camPos = cam.transform().position();
    const Material* sky = s.skybox.Get();
    const bool drawSky = cam.clearFlags == CameraClearFlags::Skybox && sky && sky->shader == MaterialShader::SkyGradient;
    const Color bg = cam.backgroundColor;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.x, bg.y, bg.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    if (drawSky) {
        glDisable(GL_DEPTH_TEST);
        glUseProgram(skyProgram_);
        glUniformMatrix4fv(Uniform(skyProgram_, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        SetVec3(Uniform(skyProgram_, "uCameraPos"), camPos);
        SetVec3(Uniform(skyProgram_, "uTop"), Vector3(sky->skyTop));
        SetVec3(Uniform(skyProgram_, "uHorizon"), Vector3(sky->skyHorizon));
        SetVec3(Uniform(skyProgram_, "uBottom"), Vector3(sky->skyBottom));
        glUniform1i(Uniform(skyProgram_, "uFog"), s.fog ? 1 : 0);
        SetVec3(Uniform(skyProgram_, "uFogColor"), Vector3(s.fogColor));
        DrawFullscreen();
        ++stats.drawCalls;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips the engine's +Z, so faces wound counter-clockwise in the engine appear clockwise here.
    glFrontFace(GL_CW);

    glUseProgram(litProgram_);
    glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    SetVec3(lit_.cameraPos, camPos);
    const Light* sun = system_.sun();
    SetVec3(lit_.lightDir, sun ? SafeNormalize(sun->direction()) : Vector3(0, -1, 0));
    SetVec3(lit_.lightColor, sun ? Vector3(sun->color) * sun->intensity : Vector3(0));
    SetVec3(lit_.ambient, Vector3(s.ambientLight));
    SetVec3(lit_.shadowColor, Vector3(s.subtractiveShadowColor));
    glUniform1f(lit_.shadowStrength, sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f);
    glUniform1i(lit_.shadowMode, shadowsOn_ ? (sun->shadows == LightShadows::Soft ? 2 : 1) : 0);
    glUniform1f(lit_.shadowBias, sun ? sun->shadowBias : 0.0f);
    glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform2f(lit_.shadowTexel, shadowTexel_.x, shadowTexel_.y);
    glUniform1i(lit_.fogMode, s.fog ? static_cast<int>(s.fogMode) + 1 : 0);
    glUniform3f(lit_.fogParams, s.fogStartDistance, s.fogEndDistance, s.fogDensity);
    SetVec3(lit_.fogColor, Vector3(s.fogColor));
    glUniform1i(lit_.shadowMap, 0);
    glUniform1i(lit_.texture, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadow_.depth : 0);

    batches_.GatherCamera(system_.renderers_, index, system_.materials().defaultMaterial(), &GlRenderer::TextureFor,
                          this);
    UploadAndDraw(batches_.camera, false, stats);
    DrawParticles(cam, stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawParticles(const Camera& cam, RenderStats& stats) {
    particleStaging_[0].clear();
    particleStaging_[1].clear();
    const uint32_t layerMask = cam.cullingMask.value;
    for (const ParticleSystem* ps : world_.GetSystem<AnimationSystem>().particleSystems()) {
        // The camera's layer mask is the only filter: particles outside the view are still
        // uploaded and counted. Masking the layer with 31 keeps the shift within the 32 bits.
        if (ps->particles_.empty() || !(layerMask & (1u << (ps->gameObject().layer & 31)))) continue;
        // List 0 takes the alpha-blended particles and list 1 the additive ones; the draw loop
        // below uses the same numbers.
        auto& out = particleStaging_[ps->blend == ParticleBlend::Additive ? 1 : 0];
        const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& m = ps->transform().localToWorldMatrix();
        for (const Particle& p : ps->particles_) {
            // The share of its life a particle has used, which picks its size and colour: age 1 of
            // a lifetime of 4 gives 0.25.
            const float t = p.age / p.lifetime;
            // In local space the transform carries the particle along. Only the position goes
            // through the matrix, so the object's scale does not change the particle's size.
            const Vector3 pos = local ? Vector3(m * Vector4(p.position, 1)) : p.position;
            out.push_back({Vector4(pos, p.size * ps->SizeAt(t)), ps->ColorAt(t)});
        }
    }
    const size_t total = particleStaging_[0].size() + particleStaging_[1].size();
    if (total == 0) return;
    stats.particles += static_cast<int>(total);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const size_t bytes = total * sizeof(ParticleInstance);
    if (bytes > particleCapacity_) particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
    // Called even when the size is unchanged: this gives the buffer new storage, so the upload
    // need not wait for a draw of an earlier camera that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particleStaging_[0].size() * sizeof(ParticleInstance)),
                    particleStaging_[0].data());
    // The additive group lies right behind the other, which the running `offset` below counts on:
    // after 30 blended particles the additive ones start at instance 30.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(particleStaging_[0].size() * sizeof(ParticleInstance)),
                    static_cast<GLsizeiptr>(particleStaging_[1].size() * sizeof(ParticleInstance)),
                    particleStaging_[1].data());

    const RenderSettings& s = system_.settings;
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(Uniform(particleProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProjectionMatrix()));
    SetVec3(Uniform(particleProgram_, "uCameraRight"), cam.transform().right());
    SetVec3(Uniform(particleProgram_, "uCameraUp"), cam.transform().up());
    SetVec3(Uniform(particleProgram_, "uCameraPos"), cam.transform().position());
    glUniform1i(Uniform(particleProgram_, "uFogMode"), s.fog ? static_cast<int>(s.fogMode) + 1 : 0);
    glUniform3f(Uniform(particleProgram_, "uFogParams"), s.fogStartDistance, s.fogEndDistance, s.fogDensity);
    SetVec3(Uniform(particleProgram_, "uFogColor"), Vector3(s.fogColor));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Without depth writes overlapping particles do not cut each other off; the depth test stays
    // on, so meshes in front still hide them.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    size_t offset = 0;
    for (int blend = 0; blend < 2; ++blend) {
        const size_t count = particleStaging_[blend].size();
        if (count) {
            glBlendFunc(GL_SRC_ALPHA, blend == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(Uniform(particleProgram_, "uAdditive"), blend);
            const size_t base = offset * sizeof(ParticleInstance);
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(base + sizeof(Vector4)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
            ++stats.drawCalls;
        }
        offset += count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawFullscreen() {
    // No vertex attributes are enabled, so the three corners can only come from the vertex index
    // in the shader. The caller sets the program, target, viewport and textures first.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::Render(RenderStats& stats) {
    surface_.MakeCurrent();
    const int visible = stats.visibleRenderers;
    stats = {};
    stats.visibleRenderers = visible;
    surface_.GetDrawableSize(drawableWidth_, drawableHeight_);
    drawableWidth_ = std::max(drawableWidth_, 1);
    drawableHeight_ = std::max(drawableHeight_, 1);
    const float scale = system_.renderScale();
    const int tw = std::max(1, static_cast<int>(std::lround(drawableWidth_ * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(drawableHeight_ * scale)));
    if (!worldTarget_.Resize(tw, th, true, true, false)) {
        Log::Error("Render: the world target cannot be created");
        return;
    }
    const std::vector<Camera*>& cams = system_.cameras();

    // Shadows once per frame, around the main camera's view.
    Camera* focus = system_.mainCamera();
    shadowsOn_ = PrepareShadows(focus);
    if (shadowsOn_) {
        batches_.GatherShadows(system_.renderers_, Frustum::FromMatrix(lightViewProj_));
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_.framebuffer);
        glViewport(0, 0, shadow_.width, shadow_.height);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(Uniform(shadowProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        UploadAndDraw(batches_.shadows, true, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, worldTarget_.framebuffer);
    glViewport(0, 0, tw, th);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* last = nullptr;
    for (size_t i = 0; i < cams.size() && i < 32; ++i) {
        DrawCamera(*cams[i], static_cast<int>(i), stats);
        last = cams[i];
    }
    PostAndComposite(last, stats);
}

// ---- [SECTION] post-processing and composite ----

void GlRenderer::PostAndComposite(const Camera* last, RenderStats& stats) {
    // A full-screen pass has to replace each pixel, which leftover depth tests, culling or
    // blending could prevent.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const PostProcessVolume* volume = system_.postProcessVolume();
    // A weight of 0 switches bloom, colour adjustments and vignette off, just as having no volume
    // does.
    const float weight = volume ? std::clamp(volume->weight, 0.0f, 1.0f) : 0.0f;
    const bool bloom = volume && weight > 0 && volume->bloom.active && volume->bloom.intensity > 0;
    const int W = worldTarget_.width, H = worldTarget_.height;
    if (bloom) {
        // For a 1920 x 1080 target these are 960 x 540 and 480 x 270; very small targets keep at
        // least one pixel.
        const int hw = std::max(1, W / 2), hh = std::max(1, H / 2), qw = std::max(1, W / 4), qh = std::max(1, H / 4);
        bloomA_.Resize(hw, hh, true, false, false);
        bloomB_.Resize(hw, hh, true, false, false);
        bloomC_.Resize(qw, qh, true, false, false);
        bloomD_.Resize(qw, qh, true, false, false);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(prefilterProgram_);
        glUniform1i(Uniform(prefilterProgram_, "uSource"), 0);
        glUniform1f(Uniform(prefilterProgram_, "uThreshold"), volume->bloom.threshold);
        glUniform2f(Uniform(prefilterProgram_, "uTexel"), 1.0f / static_cast<float>(W), 1.0f / static_cast<float>(H));
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.framebuffer);
        glViewport(0, 0, hw, hh);
        glBindTexture(GL_TEXTURE_2D, worldTarget_.color);
        DrawFullscreen();
        glUseProgram(blurProgram_);
        glUniform1i(Uniform(blurProgram_, "uSource"), 0);
        const GLint dirLoc = Uniform(blurProgram_, "uDirection");
        // Blurs along x into `tmp`, then along y into `dst`, each step measured in texels of the
        // texture being read. `src` and `dst` may be the same, since the first pass has finished
        // with `src` before the second writes; `tmp` must differ from both, as GL does not define
        // reading a texture while drawing into it.
        auto blur = [&](gl::Target& src, gl::Target& tmp, gl::Target& dst) {
            glBindFramebuffer(GL_FRAMEBUFFER, tmp.framebuffer);
            glViewport(0, 0, tmp.width, tmp.height);
            glUniform2f(dirLoc, 1.0f / static_cast<float>(src.width), 0);
            glBindTexture(GL_TEXTURE_2D, src.color);
            DrawFullscreen();
            glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
            glViewport(0, 0, dst.width, dst.height);
            glUniform2f(dirLoc, 0, 1.0f / static_cast<float>(tmp.height));
            glBindTexture(GL_TEXTURE_2D, tmp.color);
            DrawFullscreen();
            stats.drawCalls += 2;
        };
        // The order matters: bloomA_ is blurred first, then read to fill the quarter-size bloomC_,
        // which is blurred once more. The composite gets both, a narrow glow from A and a wide one
        // from C.
        blur(bloomA_, bloomB_, bloomA_);
        blur(bloomA_, bloomD_, bloomC_);  // the quarter-size pass widens the glow
        blur(bloomC_, bloomD_, bloomC_);
        // Counts the prefilter draw; with two for each of the three blurs, bloom costs seven draw
        // calls.
        ++stats.drawCalls;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    const GLuint p = compositeProgram_;
    glUseProgram(p);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, worldTarget_.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, worldTarget_.depth);
    glActiveTexture(GL_TEXTURE2);
    // Without bloom the white texture fills units 2 and 3, so both samplers have a valid texture.
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomA_.color : whiteTexture_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomC_.color : whiteTexture_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Uniform(p, "uScene"), 0);
    glUniform1i(Uniform(p, "uDepth"), 1);
    glUniform1i(Uniform(p, "uBloomA"), 2);
    glUniform1i(Uniform(p, "uBloomB"), 3);
    glUniform2f(Uniform(p, "uTexel"), 1.0f / static_cast<float>(W), 1.0f / static_cast<float>(H));
    const float nearPlane = last ? std::max(last->nearClipPlane, 1e-4f) : 0.3f;
    // Keeps the far plane beyond the near one: near 0.3 and far 0.1 give a far plane of 0.301.
    const float farPlane = last ? std::max(last->farClipPlane, nearPlane + 1e-3f) : 1000.0f;
    glUniform2f(Uniform(p, "uNearFar"), nearPlane, farPlane);
    const float fov = last && !last->orthographic ? last->fieldOfView : 60.0f;
    // Turns a size at distance 1 into pixels of the target: a height of 1080 and a field of view
    // of 60 degrees give 540 / tan(30°), about 935.
    glUniform1f(Uniform(p, "uProjScale"), static_cast<float>(H) * 0.5f / std::tan(glm::radians(fov) * 0.5f));
    glUniform1f(Uniform(p, "uAspect"), static_cast<float>(drawableWidth_) / static_cast<float>(drawableHeight_));

    const ForwardRendererData* features = system_.rendererData();
    const RendererFeature* ao = features ? features->FindActive(RendererFeatureKind::ScreenSpaceAmbientOcclusion) : nullptr;
    const RendererFeature* outline = features ? features->FindActive(RendererFeatureKind::Outline) : nullptr;
    const bool perspective = last && !last->orthographic;
    // Needs a perspective camera, as the projection scale above comes from a field of view, which
    // an orthographic camera does not use.
    glUniform1i(Uniform(p, "uAo"), ao && perspective ? 1 : 0);
    glUniform1f(Uniform(p, "uAoIntensity"), ao ? ao->intensity : 0.0f);
    glUniform1f(Uniform(p, "uAoRadius"), ao ? std::max(ao->radius, 0.05f) : 1.0f);
    glUniform1i(Uniform(p, "uOutline"), outline ? 1 : 0);
    // The outline uses the feature's general fields: radius is its width and intensity its
    // opacity.
    glUniform1f(Uniform(p, "uOutlineWidth"), outline ? std::max(outline->radius, 0.5f) : 1.0f);
    glUniform1f(Uniform(p, "uOutlineOpacity"), outline ? std::clamp(outline->intensity, 0.0f, 1.0f) : 0.0f);
    SetVec3(Uniform(p, "uOutlineColor"), outline ? Vector3(outline->color) : Vector3(0));

    glUniform1i(Uniform(p, "uBloom"), bloom ? 1 : 0);
    // A program keeps its uniform values between frames, so the on/off flag is sent each time and
    // the settings only when the effect is on.
    if (bloom) {
        glUniform1f(Uniform(p, "uBloomIntensity"), volume->bloom.intensity * weight);
        SetVec3(Uniform(p, "uBloomTint"), Vector3(volume->bloom.tint));
        glUniform1f(Uniform(p, "uBloomScatter"), std::clamp(volume->bloom.scatter, 0.0f, 1.0f));
    }
    const bool adjust = volume && weight > 0 && volume->colorAdjustments.active;
    glUniform1i(Uniform(p, "uColorAdjust"), adjust ? 1 : 0);
    if (adjust) {
        const ColorAdjustmentsEffect& c = volume->colorAdjustments;
        glUniform1f(Uniform(p, "uExposure"), c.postExposure * weight);
        glUniform1f(Uniform(p, "uContrast"), c.contrast * weight);
        glUniform1f(Uniform(p, "uSaturation"), c.saturation * weight);
        // The neutral filter is white, not 0, so it is blended with the weight rather than
        // multiplied by it: (1, 0.5, 0) at weight 0.5 gives (1, 0.75, 0.5).
        SetVec3(Uniform(p, "uColorFilter"), glm::mix(Vector3(1), Vector3(c.colorFilter), weight));
    }
    const bool vignette = volume && weight > 0 && volume->vignette.active && volume->vignette.intensity > 0;
    glUniform1i(Uniform(p, "uVignette"), vignette ? 1 : 0);
    if (vignette) {
        glUniform1f(Uniform(p, "uVignetteIntensity"), volume->vignette.intensity * weight);
        glUniform1f(Uniform(p, "uVignetteSmoothness"), std::clamp(volume->vignette.smoothness, 0.01f, 1.0f));
        SetVec3(Uniform(p, "uVignetteColor"), Vector3(volume->vignette.color));
    }
    DrawFullscreen();
    ++stats.drawCalls;
    glBindVertexArray(0);
    glUseProgram(0);
    // Frees the units so that no target's texture stays bound while the next frame draws into it;
    // counting down leaves unit 0 active.
    for (int unit = 3; unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// ---- [SECTION] present and screenshots ----

void GlRenderer::Present() {
    surface_.MakeCurrent();
    // After the swap the back buffer is undefined, so the frame is copied first: a screenshot asked for after
    // the last frame still finds it.
    int w = 0, h = 0;
    surface_.GetDrawableSize(w, h);
    // When the window has no area the copy is skipped, and the one from an earlier frame stays
    // available.
    if (w > 0 && h > 0 && lastFrame_.Resize(w, h, true, false, false)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lastFrame_.framebuffer);
        // Both sides have the same size, so pixels are copied one to one.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    surface_.SwapBuffers();
}

bool GlRenderer::WriteLastFrame(const std::string& path, std::string& error) {
    surface_.MakeCurrent();
    const int w = lastFrame_.width, h = lastFrame_.height;
    // Until Present has made its first copy there is nothing to read.
    if (!lastFrame_.framebuffer || w <= 0 || h <= 0) {
        error = "no frame has been shown yet";
        return false;
    }
    // Four bytes per pixel, so 1920 x 1080 takes 8,294,400. The casts come before the products,
    // which keeps large sizes from overflowing an int.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lastFrame_.framebuffer);
    // Rows are read without padding, matching the stride of w * 4 given to the PNG writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen is opaque; whatever alpha the interface left behind is not part of the picture.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows start at the bottom; PNG rows at the top.
    stbi_flip_vertically_on_write(1);
    // The flip set above is global to stb_image_write and stays on for later writes.
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
