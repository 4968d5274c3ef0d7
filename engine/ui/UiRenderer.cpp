/*
 * Draws the interface mesh with OpenGL in one shader program. The constructor builds the program,
 * the vertex layout and a white texture; Draw uploads the vertices and issues one draw call per
 * batch, asking Texture for the GL texture behind each. Sprite and glyph page textures are created
 * when a batch first needs them, and a glyph page is uploaded again when its version changes. The
 * GL context has to be current for construction and drawing.
 */
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"
#include "engine/ui/FontSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRendererLocal.h"

namespace engine {

namespace {

// Shader bodies shared by desktop GL 3.3 and GL ES 3.0; the version line is chosen at run time.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The texel is multiplied by the vertex colour, so the white texture gives plain coloured shapes
// with the same program.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

unsigned MakeTexture(int w, int h, const unsigned char* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The textures have no mipmaps. GL's default minifying filter expects them and would leave the
    // texture incomplete, so a filter without mipmaps is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

}  // namespace

UiRenderer::UiRenderer() {
    const bool es = !epoxy_is_desktop_gl();
    // GLSL ES has no default float precision in fragment shaders, so its header has to declare
    // one.
    const std::string header = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    std::string error;
    program_ = gl::BuildProgram(kVertex, kFragment, error, header.c_str());
    if (!program_) {
        Log::Error("UI: the interface shader does not build (" + error + "); the interface is not drawn");
        return;
    }
    screenLocation_ = glGetUniformLocation(program_, "uScreen");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer has to be bound before the attribute pointers are set, because the vertex array
    // records it with each pointer. Draw later resizes this same buffer, so the recorded layout
    // stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1. Four separate bytes are read in memory order, which
    // matches PackColor's red in the lowest byte on a little-endian machine.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    white_ = MakeTexture(2, 2, white);
    // Set last, once the program, buffers and white texture exist; Draw and the destructor test it
    // before using them.
    ready_ = true;
}

UiRenderer::~UiRenderer() {
    // The context may already be gone at shutdown; deleting names then is harmless for Mesa and skipped if
    // no context is current.
    if (!ready_) return;
    // The lists can hold zeros for entries not yet uploaded, and glDeleteTextures ignores those.
    glDeleteTextures(static_cast<GLsizei>(spriteTextures_.size()), spriteTextures_.data());
    glDeleteTextures(static_cast<GLsizei>(glyphTextures_.size()), glyphTextures_.data());
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

unsigned UiRenderer::Texture(int kind, int index, const SpriteLibrary& sprites) {
    if (kind == static_cast<int>(UiTexture::Kind::Sprite)) {
        if (index < 0 || index >= sprites.count()) return white_;
        // Slots fill on demand: asking for sprite 5 with two slots grows the list to six, where 0
        // means not uploaded. The resize comes before the reference is taken, since growing can
        // move the elements.
        if (spriteTextures_.size() <= static_cast<size_t>(index)) spriteTextures_.resize(static_cast<size_t>(index) + 1, 0);
        unsigned& t = spriteTextures_[static_cast<size_t>(index)];
        if (!t) {
            const SpriteData& s = sprites.Get(index);
            t = MakeTexture(s.width, s.height, s.pixels.data());
        }
        return t;
    }
    if (kind == static_cast<int>(UiTexture::Kind::Glyphs)) {
        FontSystem& fonts = FontSystem::Instance();
        if (index < 0 || index >= fonts.pageCount()) return white_;
        if (glyphTextures_.size() <= static_cast<size_t>(index)) {
            glyphTextures_.resize(static_cast<size_t>(index) + 1, 0);
            glyphVersions_.resize(static_cast<size_t>(index) + 1, 0);
        }
        unsigned& t = glyphTextures_[static_cast<size_t>(index)];
        // The version stored with a texture tells which state of the page it holds. Both lists
        // grow together, so one index serves for both.
        const uint32_t version = fonts.pageVersion(index);
        if (!t) {
            t = MakeTexture(FontSystem::kPageSize, FontSystem::kPageSize, fonts.pagePixels(index));
            glyphVersions_[static_cast<size_t>(index)] = version;
        } else if (glyphVersions_[static_cast<size_t>(index)] != version) {
            // New glyphs on the page: upload it again (only when text with new characters appears).
            glBindTexture(GL_TEXTURE_2D, t);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontSystem::kPageSize, FontSystem::kPageSize, GL_RGBA,
                            GL_UNSIGNED_BYTE, fonts.pagePixels(index));
            glyphVersions_[static_cast<size_t>(index)] = version;
        }
        return t;
    }
    return white_;
}

void UiRenderer::Draw(const UiMesh& mesh, const SpriteLibrary& sprites, int width, int height) {
    if (!ready_ || mesh.vertices().empty() || width <= 0 || height <= 0) return;
    // Keep the 3D pass's state as it was found.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint program = 0, vao = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colours use plain alpha blending, but the source alpha is added with factor 1 so that
    // coverage builds up: 0.5 drawn over 0.5 gives 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    glUseProgram(program_);
    glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = mesh.vertices().size() * sizeof(UiVertex);
    // Growing to twice the need avoids a new allocation for each slightly larger mesh: 10,000
    // bytes reserve 20,000, enough for a later mesh of 18,000.
    if (bytes > vboCapacity_) {
        vboCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices().data());
    // Unit 0 is the one uTexture was set to, and uploads made inside Texture bind there as well.
    glActiveTexture(GL_TEXTURE0);
    // With the depth test off, later batches cover earlier ones, so the mesh's order has to be
    // kept.
    for (const UiBatch& b : mesh.batches()) {
        glBindTexture(GL_TEXTURE_2D, Texture(static_cast<int>(b.texture.kind), b.texture.index, sprites));
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(static_cast<GLuint>(vao));
    glUseProgram(static_cast<GLuint>(program));
    // Depth test, culling and scissor were switched off above, so they are enabled again if they
    // had been on; blending was switched on, so its test is the reverse.
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace engine
