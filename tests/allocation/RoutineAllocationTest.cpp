// Routines allocate nothing once warm, even when their hosts keep the handles of routines that have ended (an
// enemy keeps the handle of its last contact cooldown): the frames return to their pool when the routines end,
// so a host that starts its first routine reuses the frame another host's routine left. And routines that end
// together take no room as they end: the pool's free lists grew when the frames were made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation/AllocationHook.h"
#include "engine/core/Routine.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

struct Cooler final : Component {
    const char* TypeName() const override { return "AllocationCooler"; }
    void Hit() { cooldown = StartRoutine(Cooldown()); }
    Routine Cooldown() { co_await WaitSeconds(0.1f); }
    RoutineHandle cooldown;  // kept after the routine ends, as a game component keeps it
};

// A world with `count` hosts that have run their first frame.
struct Hosts {
    World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    std::vector<Cooler*> hosts;
    explicit Hosts(int count) {
        Scene* scene = world.scenes.CreateScene("routines");
        for (int i = 0; i < count; ++i) {
            hosts.push_back(world.CreateObject("host" + std::to_string(i), scene)->AddComponent<Cooler>());
        }
        world.Step();
    }
};

TEST(RoutineAllocationTest, HostsKeepingEndedRoutinesHandlesLeaveTheFramesToOthers) {
    Hosts fixture(400);
    World& world = fixture.world;
    std::vector<Cooler*>& hosts = fixture.hosts;

    // Four hosts a frame start a routine of six frames: some 24 run at once, and every host of the range gets
    // its first routine.
    const auto round = [&](size_t first, size_t count) {
        for (size_t i = first; i < first + count; i += 4) {
            for (size_t k = i; k < i + 4; ++k) hosts[k]->Hit();
            world.Step();
        }
        for (int frame = 0; frame < 10; ++frame) world.Step();
    };
    round(0, 200);  // warm: the frame pool and the scheduler's lists grow to the round's peak
    ASSERT_FALSE(hosts[0]->cooldown.running());

    allocation_hook::Start();
    round(200, 200);  // other hosts, the same peak
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << allocation_hook::Where();
}

TEST(RoutineAllocationTest, RoutinesEndingTogetherAllocateNothing) {
    Hosts fixture(300);
    World& world = fixture.world;
    std::vector<Cooler*>& hosts = fixture.hosts;
    for (Cooler* host : hosts) host->Hit();  // a new peak: frames and slots are made here

    allocation_hook::Start();
    for (int frame = 0; frame < 10; ++frame) world.Step();
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << allocation_hook::Where();
    EXPECT_FALSE(hosts.back()->cooldown.running());
}

}  // namespace
