#pragma once
// A platform that owns an OpenGL context offers a drawable to present. The SDL window implements it beside
// Platform; the render system (engine/render, above this module) draws only when the world's platform is one.
//
// Surfaces announce their life (the constructor and destructor below), because an application may close its
// window before its world: the renderer then leaves the GL objects to die with the context.

namespace engine {

class GlSurface {
public:
    GlSurface();
    virtual ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // Size of the default framebuffer in pixels.
    virtual void GetDrawableSize(int& width, int& height) const = 0;
    // Shows the finished frame.
    virtual void SwapBuffers() = 0;
    // Makes the surface's context current on this thread (cheap when it already is).
    virtual void MakeCurrent() = 0;

    // True while `surface` has not been destroyed.
    static bool IsLive(const GlSurface* surface);
};

}  // namespace engine
