#pragma once
// A sprite or a plain-coloured rectangle, optionally nine-sliced or filled.
//
// Filled images show `fillAmount` (0 to 1) of the picture: horizontal (origin 0 left, 1 right), vertical (0
// bottom, 1 top), radial 90 around a corner (0 bottom left, 1 top left, 2 top right, 3 bottom right), radial 180
// around an edge's midpoint (0 bottom, 1 left, 2 top, 3 right) and radial 360 around the centre starting at an
// edge (0 bottom, 1 right, 2 top, 3 left); radial fills run clockwise unless `fillClockwise` is off.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    Sprite sprite;                              // none: a plain rectangle of `color`
    ImageType type = ImageType::Simple;        // "imageType" in scene files ("type" names the component there)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                         // see above, per method
    float fillAmount = 1;                       // [0, 1]
    bool fillClockwise = true;
    bool preserveAspect = false;                // Simple and Filled: fit the sprite inside the rect

    void Describe(Fields& f) override;
    void Populate(UiDrawContext& context) override;
    // Sizes the rect to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

private:
    int SpriteId(UiSystem& ui);
    std::string resolvedName_;
    int spriteId_ = -1;
};

}  // namespace engine
