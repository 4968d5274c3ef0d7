/*
 * Builds shader programs, offscreen render targets and image textures, and needs a current GL
 * context throughout. Failures come back as 0 or false; programs and textures also fill an error
 * string, which success leaves untouched. Each step that fails in program building deletes the GL
 * objects made so far, so the caller owns only what is returned. A Target keeps its own handles
 * until Release() or a change of size.
 */
#include "engine/render/GlUtil.h"

#include <stb_image.h>

#include <vector>

#include "engine/render/detail/GlShaders.h"

namespace engine::gl {

namespace {
GLuint Compile(GLenum stage, const char* header, const char* body, std::string& error) {
    const GLuint s = glCreateShader(stage);
    // GL joins the two strings in order, so the header comes first, where GLSL requires any
    // #version line to be.
    const char* parts[2] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // A driver may report a length of 0; one byte is still allocated so the buffer is not
        // empty.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error, const char* header) {
    if (!header) header = kGlslHeader;
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexBody, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    // Deleting them here covers both the failed and the successful link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        error = "link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool Target::Resize(int w, int h, bool withColor, bool withDepth, bool depthCompare) {
    // Cheap to call every frame: an unchanged size keeps the existing textures. Only the size is
    // compared, so a change of flags needs Release() first.
    if (w == width && h == height && framebuffer) return true;
    Release();
    width = w;
    height = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (withColor) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        const GLenum none = GL_NONE;
        // Without a colour attachment, drawing and reading colour are switched off, as some GL
        // versions otherwise report the framebuffer as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (withDepth) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Depth is read unfiltered by the post passes; the shadow map compares with linear filtering.
        const GLint filter = depthCompare ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (depthCompare) {
            // Sampling through a shadow sampler now yields the comparison result, not the depth: 1
            // where the reference is at or nearer than the stored depth. Linear filtering then
            // blends these results into softer edges.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, so the caller must bind the target before drawing into
    // it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void Target::Release() {
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    // Zeroed handles make a second Release() harmless and force the next Resize() to build anew.
    color = depth = framebuffer = 0;
    width = height = 0;
}

GLuint LoadTexture(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Image files start at the top row, while GL expects the bottom row first. This is a global
    // stb_image setting and stays on for later loads.
    stbi_set_flip_vertically_on_load(1);
    // The 4 forces RGBA whatever the file holds, matching the upload format below; `channels`
    // receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return 0;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    stbi_image_free(pixels);
    return t;
}

}  // namespace engine::gl
