// The SDL window as the world sees it: screen size in step with the drawable, resolution requests, F11.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderWindowSupport.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppInfo.h"

using namespace engine;

namespace {

TEST_F(RenderWindowTest, ScreenFollowsTheWindowAndItsResolutionRequests) {
    EXPECT_EQ(world->screen.width, 540);  // portrait by default
    EXPECT_EQ(world->screen.height, 960);
    // The request gets two frames to reach world->screen. The screenshot's size is then checked as
    // well, so the reported size and the pixels really drawn must agree.
    Screen::SetResolution(400, 700, false);
    Step();
    Step();
    EXPECT_EQ(world->screen.width, 400);
    EXPECT_EQ(world->screen.height, 700);
    const Picture p = Shoot();
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 700);
}

TEST_F(RenderWindowTest, F11TogglesFullScreen) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    key.key.state = SDL_PRESSED;
    // The queue takes a copy of the event, so the same struct can be pushed again below to switch
    // back.
    SDL_PushEvent(&key);
    // The switch may take several frames, so the loop waits up to ten and stops as soon as the
    // flag changes.
    for (int i = 0; i < 10 && !world->screen.fullScreen; ++i) Step();
    if (!world->screen.fullScreen) GTEST_SKIP() << "this display offers no full screen";
    EXPECT_GT(world->screen.width, 540);  // the whole display (Xvfb: 1280 x 1024)
    SDL_PushEvent(&key);
    for (int i = 0; i < 10 && world->screen.fullScreen; ++i) Step();
    EXPECT_FALSE(world->screen.fullScreen);
}

TEST_F(RenderWindowTest, ClosingTheWindowEndsThePump) {
    // The first call shows that the pump reports true before any quit event, so the false below
    // comes from SDL_QUIT.
    EXPECT_TRUE(window->PumpEvents(*world));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(*world));
}

TEST(RenderAppInfoTest, VersionComesFromTheBuild) { EXPECT_STREQ(ApplicationVersion(), HORDEDRIVE_VERSION); }

}  // namespace
