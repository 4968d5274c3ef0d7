#pragma once
// Small OpenGL helpers of the renderer, shared with the interface renderer: programs, render targets,
// textures.

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

// A linked program from bodies behind `header` (kGlslHeader by default), or 0 with `error` naming the failing
// stage and the driver's log.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error, const char* header = nullptr);

// A colour texture (RGBA8, linear, clamped) and optionally a depth texture, with a framebuffer using them.
struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    // (Re)creates the target at the size; false when the framebuffer is incomplete.
    bool Resize(int w, int h, bool withColor, bool withDepth, bool depthCompare);
    void Release();
};

// A 2-D texture from a PNG (or any stb_image format); 0 with `error` when unreadable.
GLuint LoadTexture(const std::string& path, std::string& error);

}  // namespace engine::gl
