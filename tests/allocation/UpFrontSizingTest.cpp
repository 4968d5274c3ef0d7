// Stores sized up front from the data: within the figures they were given, play allocates nothing; past them (or
// without them) the same play allocates. Each case runs both ways, so a reserve that stopped reserving fails.

#include <gtest/gtest.h>

#include <vector>

#include "allocation/AllocationHook.h"
#include "engine/core/Event.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Listener {
    int heard = 0;
    void Hear() { ++heard; }
};

TEST(UpFrontSizingTest, TweensWithinTheReservedFiguresAllocateNothing) {
    for (const bool reserved : {true, false}) {
        World world({.assetsDir = HORDEDRIVE_ASSETS});
        constexpr int kTweens = 600;  // past the store's first block of nodes
        if (reserved) world.tweens().Reserve(kTweens, 4, 3);
        std::vector<float> values(kTweens, 0.0f);
        allocation_hook::Start();
        for (int i = 0; i < kTweens - 8; ++i) world.tweens().To(&values[static_cast<size_t>(i)], 1.0f, 0.5f);
        for (int i = 0; i < 4; ++i) {
            Sequence s = world.tweens().CreateSequence();
            for (int item = 0; item < 2; ++item) {
                s.Append(world.tweens().To(&values[static_cast<size_t>(kTweens - 8 + 2 * i + item)], 1.0f, 0.1f));
            }
        }
        const long allocations = allocation_hook::Stop();
        if (reserved) {
            EXPECT_EQ(allocations, 0) << allocation_hook::Where();
        } else {
            EXPECT_GT(allocations, 0) << "without the reserve the stores grow here: the case shows nothing";
        }
    }
}

TEST(UpFrontSizingTest, AnEventFirstRaisedInPlayAllocatesNothing) {
    // The first raise copies the handler list: its room comes with the handlers (or the reserve), not the raise.
    std::vector<Listener> listeners(40);
    Event<> event;
    event.Reserve(listeners.size());
    allocation_hook::Start();
    for (Listener& l : listeners) event.Add(&l, &Listener::Hear);
    event.Raise();
    EXPECT_EQ(allocation_hook::Stop(), 0) << allocation_hook::Where();
    EXPECT_EQ(listeners.back().heard, 1);

    // One handler past the reserve grows the list, as it must.
    Listener extra;
    allocation_hook::Start();
    event.Add(&extra, &Listener::Hear);
    EXPECT_GT(allocation_hook::Stop(), 0);
    event.Raise();
    EXPECT_EQ(extra.heard, 1);
    EXPECT_EQ(listeners.front().heard, 2);
}

}  // namespace
