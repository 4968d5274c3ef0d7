// The shaders are written once for desktop GL 3.3 and GLES 3.0: with the ES header swapped in, every program
// must compile and link in a real OpenGL ES 3.0 context (Mesa offers one beside the desktop context).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/GlUtil.h"
#include "engine/render/detail/GlShaders.h"

namespace {

TEST(RenderShaderEsTest, EveryProgramBuildsUnderTheEsHeader) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Later windows ask for desktop contexts again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        GTEST_SKIP() << "no OpenGL ES 3.0 context: " << SDL_GetError();
    }
    SDL_GL_MakeCurrent(window, context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version).rfind("OpenGL ES 3", 0), 0u) << version;
    for (const engine::gl::ProgramSource& p : engine::gl::kPrograms) {
        std::string error;
        const GLuint program = engine::gl::BuildProgram(p.vertex, p.fragment, error, engine::gl::kGlslEsHeader);
        EXPECT_NE(program, 0u) << p.name << ": " << error;
        if (program) glDeleteProgram(program);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

}  // namespace
