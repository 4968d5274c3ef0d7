// Filled images cover exactly their fill amount of the rect, from the right origin.

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteLibrary.h"

using namespace engine;

namespace {

// Checks image geometry through the mesh the UI builds, without drawing it. Fill tests set an
// image's fill options, rebuild the mesh and measure its area or its outermost vertices against
// the known rect. Sliced images are checked by their triangles and batches, and the sprite library
// by the pixels it returns. Expected positions are in pixels on a 1080 × 1920 screen, where canvas
// units and pixels are the same.
struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float coveredFraction;
};

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversItsFillAmount) {
    const FillCase c = GetParam();
    SetScreen(1080, 1920);
    Image* image = AddImage(MakeCanvas(), "Bar", {0, 0}, {200, 100});
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UiMesh& mesh = world.ui().BuildMesh();
    // The mesh area is divided by the full 200 × 100 rect, so it tests how much is covered but not
    // where; the origins are checked separately below.
    EXPECT_NEAR(mesh.Area() / (200 * 100), c.coveredFraction, 1e-4f);
}

// Radial amounts are shares of the area, even though the rect is not square. One eighth of a full
// turn reaches from the middle of a side to a corner: a triangle of 100 × 50 / 2 = 2500, which is
// 0.125 of 20000. An amount of 0 covers nothing, and 1.7 is clamped to the full rect.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                      FillCase{FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
                      FillCase{FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                      FillCase{FillMethod::Radial360, 0, true, 0.125f, 0.125f},
                      FillCase{FillMethod::Radial360, 2, false, 0.25f, 0.25f},
                      FillCase{FillMethod::Radial360, 1, true, 0.75f, 0.75f},
                      FillCase{FillMethod::Radial360, 3, true, 1.0f, 1.0f},
                      FillCase{FillMethod::Radial90, 0, true, 0.5f, 0.5f},
                      FillCase{FillMethod::Radial180, 2, false, 0.5f, 0.5f},
                      FillCase{FillMethod::Horizontal, 0, true, 0.0f, 0.0f},
                      FillCase{FillMethod::Vertical, 0, true, 1.7f, 1.0f}));

class ImageGeometryTest : public UiFixture {};

TEST_F(ImageGeometryTest, FillOriginsStartFromTheirSide) {
    SetScreen(1080, 1920);
    Image* image = AddImage(MakeCanvas(), "Bar", {0, 0}, {200, 100});  // spans x 440..640, y 910..1010
    image->type = ImageType::Filled;
    image->fillAmount = 0.25f;
    // Rebuilds the mesh on each call, so it sees the options set just before. The limits start far
    // outside the screen so that the first vertex replaces them.
    const auto bounds = [&] {
        const UiMesh& mesh = world.ui().BuildMesh();
        Vector2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : mesh.vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return std::pair{lo, hi};
    };
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = 1;
    // A quarter of the width is 50, so the filled part runs from 590 to 640.
    EXPECT_NEAR(bounds().first.x, 640 - 50, 1e-3f) << "right origin fills from the right";
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 0;
    // A quarter of the height is 25, so the filled part ends at 935.
    EXPECT_NEAR(bounds().second.y, 910 + 25, 1e-3f) << "bottom origin fills upwards";
    // Radial from the top, clockwise: the first quarter lies in the right half.
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;
    // No vertex may lie left of the centre line at x = 540.
    EXPECT_NEAR(bounds().first.x, 540, 1e-3f);
}

TEST_F(ImageGeometryTest, SlicedSpritesKeepTheirCorners) {
    SetScreen(1080, 1920);
    Image* image = AddImage(MakeCanvas(), "Panel", {0, 0}, {400, 200});
    image->sprite.name = "rounded";
    image->type = ImageType::Sliced;
    const UiMesh& mesh = world.ui().BuildMesh();
    EXPECT_EQ(mesh.triangleCount(), 18) << "nine quads";
    // The nine quads add up to exactly the rect's area, so stretching the middle parts leaves the
    // total unchanged.
    EXPECT_NEAR(mesh.Area(), 400 * 200, 0.5f);
    // ASSERT stops the test here if there is no batch, since the next line reads the first one. A
    // single batch means that all nine quads are drawn with the same texture.
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_EQ(mesh.batches()[0].texture.kind, UiTexture::Kind::Sprite);
}

TEST_F(ImageGeometryTest, EveryBuiltinSpriteDrawsAndUnknownOnesFallBack) {
    SpriteLibrary& lib = world.ui().sprites();
    for (const std::string& name : SpriteLibrary::BuiltinNames()) {
        const int id = lib.Find(name);
        // A missing name gives -1, which must not reach Get, so the test stops here.
        ASSERT_GE(id, 0) << name;
        const SpriteData& s = lib.Get(id);
        EXPECT_GT(s.width, 0);
        // Something is painted: at least one pixel is not fully transparent.
        bool painted = false;
        // Pixels take four bytes each with alpha last, so the loop starts at byte 3 and moves on
        // by 4.
        for (size_t i = 3; i < s.pixels.size(); i += 4) painted = painted || s.pixels[i] > 0;
        EXPECT_TRUE(painted) << name;
    }
    // Capturing starts after the loop, so the count below covers only the two lookups of the
    // unknown name.
    LogCapture log;
    EXPECT_EQ(lib.Find("no_such_sprite"), -1);
    // The repeated lookup still fails with -1 but adds no second warning, so code that asks every
    // frame does not flood the log.
    EXPECT_EQ(lib.Find("no_such_sprite"), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning per missing name";
}

}  // namespace
