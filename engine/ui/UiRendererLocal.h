#pragma once
// Draws the interface mesh with OpenGL (3.3 core, limited to what OpenGL ES 3.0 also has). Internal to the
// interface module: created on the first drawn frame, with the window's context current.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SpriteLibrary;
class UiMesh;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws `mesh` over whatever is in the framebuffer, for a `width` x `height` pixel screen.
    void Draw(const UiMesh& mesh, const SpriteLibrary& sprites, int width, int height);

private:
    unsigned Texture(int kind, int index, const SpriteLibrary& sprites);
    bool ready_ = false;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int screenLocation_ = -1;
    size_t vboCapacity_ = 0;
    std::vector<unsigned> spriteTextures_;
    std::vector<unsigned> glyphTextures_;
    std::vector<uint32_t> glyphVersions_;
};

}  // namespace engine
