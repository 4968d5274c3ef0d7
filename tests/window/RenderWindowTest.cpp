#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "RenderWindowSupport.h"

using namespace engine;

namespace {

TEST_F(RenderWindowTest, SampleSceneIsDrawn) {
    ASSERT_TRUE(Place("samples/render_sample"));
    const char* keep = std::getenv("HORDEDRIVE_KEEP_SHOT");
    const Picture p = Shoot(30, keep ? keep : "");
    EXPECT_EQ(p.width, world->screen.width);
    EXPECT_EQ(p.height, world->screen.height);
    EXPECT_FALSE(world->render().rendererName().empty());
    EXPECT_GT(world->render().stats().instances, 10);
    EXPECT_GT(world->render().stats().particles, 0);
}

}  // namespace
