#include "RunLoop.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "autoplay/Autoplay.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/HeapHeadroom.h"
#include "engine/platform/HugePages.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/runtime/World.h"
#include "replay/ReplayPlayer.h"
#include "report/GameReport.h"

namespace {

// The executable's start, once the dynamic loader has done: start-up in the report counts from here.
const std::chrono::steady_clock::time_point gLaunched = std::chrono::steady_clock::now();

volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

// Later levels are busier than the first: over fourteen seeded runs (levels 1 to 9) the heap grew about 1 MB
// past where the first run left it, all within this room.
constexpr size_t kHeapHeadroomBytes = size_t(4) << 20;
// Developer runs say which frames were slow and where the time went, to find the spikes.
constexpr double kSlowFrameMs = 3;

// One line per slow frame: when, how long, the live components it made or ended, and its parts over 0.2 ms.
void LogSlowFrame(const engine::World& world, double ms, int liveBefore) {
    std::string parts;
    for (int i = 0; i < static_cast<int>(engine::World::FramePart::Count); ++i) {
        const auto part = static_cast<engine::World::FramePart>(i);
        const double partMs = world.FramePartMs(part);
        if (partMs < 0.2) continue;
        char item[64];
        std::snprintf(item, sizeof item, "%s%s %.2f", parts.empty() ? "" : ", ", engine::World::FramePartName(part),
                      partMs);
        parts += item;
    }
    std::fprintf(stderr, "[slow frame] %d at %.2f s: %.2f ms, live components %d -> %d (%s)\n",
                 world.time.frameCount, static_cast<double>(world.time.time), ms, liveBefore,
                 world.liveComponentCount(), parts.c_str());
}

}  // namespace

RunLoop::RunLoop(engine::World& world, engine::Platform* window, Autoplay* autoplay, const CommandLine& cl)
    : world_(world), window_(window), autoplay_(autoplay), cl_(cl), stepClock_(world.options().fixedStepSeconds) {}

void RunLoop::Run() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    start_ = last_ = Clock::now();
    loadSeen_ = world_.scenes.loadCount();
    // Read once before the first run ends: the first read brings the C library's parsing code into memory, which
    // would otherwise count as growth between the first run and the second.
    (void)engine::ResidentMegabytes();
    // Headless only: a window's frame also waits for the display, so every frame would be "slow".
    logSlowFrames_ = cl_.developer && !window_;
    if (logSlowFrames_) world_.SetFrameTiming(true);
    liveBefore_ = world_.liveComponentCount();
    while (!ShouldStop()) {
        if (window_ && !window_->PumpEvents(world_)) break;
        MeasureFrame(StepFrame());
        if (window_) window_->CapFrameRate(world_.time.targetFrameRate);
    }
}

double RunLoop::WallSeconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

bool RunLoop::ShouldStop() const {
    if (gInterrupted) return true;
    if (cl_.runs && static_cast<int>(GameReport::Instance().runs.size()) >= *cl_.runs) return true;
    if (cl_.seconds && *cl_.seconds - world_.time.unscaledTime <= 1e-9) return true;
    if (player_ && player_->done()) return true;
    return world_.application.quitRequested;  // the game's quit button
}

double RunLoop::StepFrame() {
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A window runs the fixed steps that fell due (the world is on the fixed step there too, so a window run
    // repeats as a headless one), and draws only the last; with none due it draws the last step again.
    const int steps = window_ ? stepClock_.Advance(dt) : 1;
    for (int i = 0; i < steps; ++i) {
        if (i > 0 && ShouldStop()) break;
        if (autoplay_) autoplay_->BeforeFrame();
        world_.Step(dt, i + 1 == steps);
        if (!cl_.mix.empty()) engine::AudioOutput::Current().Render(world_.time.unscaledDeltaTime);
    }
    if (steps == 0) world_.Redraw();
    const auto stepped = Clock::now();
    if (figures_.startupMs < 0) {
        figures_.startupMs = std::chrono::duration<double, std::milli>(stepped - gLaunched).count();
    }
    return std::chrono::duration<double, std::milli>(stepped - now).count();
}

void RunLoop::MeasureFrame(double ms) {
    figures_.frameMs.Add(ms);
    if (GameReport::Instance().runs.size() > figures_.rssByRun.size()) {
        figures_.rssByRun.push_back(engine::ResidentMegabytes());
        figures_.heapByRun.push_back(engine::HeapInUseMegabytes());
    }
    if (world_.scenes.loadCount() != loadSeen_) {
        loadSeen_ = world_.scenes.loadCount();
        sinceLoad_ = 0;
    } else if (++sinceLoad_ == 1 && loadSeen_ > 1 && !heapKept_) {
        // The first level is up and its components have started: the heap holds what play needs. What it
        // holds goes onto huge pages now, behind the start screen, rather than in the first frame.
        engine::BackHeapWithHugePages();
        engine::KeepHeapHeadroom(kHeapHeadroomBytes);
        heapKept_ = true;
    } else if (sinceLoad_ >= 2 && loadSeen_ > 1) {
        figures_.maxOutsideLoads = std::max(figures_.maxOutsideLoads, ms);
        if (logSlowFrames_ && ms > kSlowFrameMs) LogSlowFrame(world_, ms, liveBefore_);
    }
    liveBefore_ = world_.liveComponentCount();
}
